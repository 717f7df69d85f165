// What the tree document needs of the modules whose state it also records (the decoration manager
// and the growth guide line), as interfaces, so persistence never includes those modules. Each
// module implements its interface and hands itself to SaveLoadTree, which works without them (no
// decorations, nothing shown) in tests and tools.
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

/// The decoration manager, as the document sees it.
class IDecorationStore {
public:
    virtual ~IDecorationStore() = default;
    /// The placed decorations in list order.
    virtual std::vector<DecorationRecord> CurrentDecorations() const = 0;
    virtual void PlaceDecoration(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition,
                                 engine::Vector3 a_vRotation, float a_fScaleMultiplier, bool a_bPlaySound) = 0;
    virtual void DestroyCurrentDecorations() = 0;
};

/// The growth guide line, as the document sees it.
class IGuideLine {
public:
    virtual ~IGuideLine() = default;
    virtual void SetGuideLineVisible(bool a_bVisible) = 0;
};

} // namespace Verdane
