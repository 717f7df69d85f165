// Seams towards the parts of the game the tree document also covers but that land later: the
// decoration manager, the tree-type manager, the in-game menu's undo button and the growth guide
// line. SaveLoadTree works without them (no decorations, nothing shown);
// each later module implements its interface and hands itself to SaveLoadTree.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
struct Template;
}

namespace Verdane {

/// A placed decoration as the document records it.
struct DecorationRecord {
    std::string sPack; // the template's name
    float fScaleMultiplier = 0.5f;
    engine::Vector3 vPosition;
    engine::Vector3 vRotation; // world Euler angles in [0, 360)
};

/// Seam: the decoration manager.
class IDecorationStore {
public:
    virtual ~IDecorationStore() = default;
    /// The placed decorations in list order.
    virtual std::vector<DecorationRecord> CurrentDecorations() const = 0;
    virtual void PlaceDecoration(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                 engine::Vector3 a_vRotation, float a_fScaleMultiplier, bool a_bPlaySound) = 0;
    virtual void DestroyCurrentDecorations() = 0;
};

/// Seam: the growth guide line.
class IGuideLine {
public:
    virtual ~IGuideLine() = default;
    virtual void SetGuideLineVisible(bool a_bVisible) = 0;
};

} // namespace Verdane
