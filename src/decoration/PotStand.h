// What the pot stands on: a slab of wood cut across a trunk, growth rings on top and bark round its
// edge, sized to the pot and set right under its lowest point whenever the pot changes. A plain lit
// mesh, so shadows can be drawn onto it.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Mesh;
class MeshFilter;
} // namespace engine

namespace Verdane {

struct StandStyle {
    float thickness = 22.0f; // world units
    float margin = 1.18f;    // radius against the pot's footprint
    float extra = 14.0f;     // and beyond it
    int segments = 48;
    int rings = 9;
    struct Lobe {
        int count;
        float amplitude;
        float phase;
    };
    std::vector<Lobe> edge{{3, 0.035f, 1.2f}, {5, 0.02f, 0.4f}, {11, 0.008f, 2.0f}}; // the natural edge
    engine::Color earlyWood{0.83f, 0.69f, 0.52f, 1.0f};
    engine::Color lateWood{0.74f, 0.58f, 0.42f, 1.0f};
    engine::Color heart{0.70f, 0.53f, 0.37f, 1.0f};
    engine::Color sapWood{0.88f, 0.77f, 0.61f, 1.0f};
    engine::Color bark{0.42f, 0.31f, 0.23f, 1.0f};
    engine::Color barkDark{0.31f, 0.23f, 0.17f, 1.0f};

    /// Values of the "stand" content; missing keys keep the defaults.
    static StandStyle FromJson(const nlohmann::json& a_oStand);
};

class PotStand : public engine::Component {
public:
    /// The slab at unit radius with its top at y = 0 and the given thickness below.
    static std::shared_ptr<engine::Mesh> BuildMesh(const StandStyle& a_oStyle);

    /// The scene's pot body that the stand fits itself under.
    engine::Weak<engine::MeshFilter> oPot;
    float fMargin = 1.18f;
    float fExtra = 14.0f;

    /// Moves and sizes the stand for the pot as it is now.
    void Fit();

protected:
    void LateUpdate() override;

private:
    const engine::Mesh* oFittedMesh = nullptr;
    uint64_t iFittedVersion = 0;
    engine::Vector3 vFittedPosition, vFittedScale;
};

} // namespace Verdane
