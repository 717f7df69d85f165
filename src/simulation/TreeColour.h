// The colours of one species: two leaf tones, bark from base to tips, the pot's tint, and how much
// the leaf texture shows through.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/TubeMesh.h"
#include "engine/scene/Object.h"

namespace engine {
class Texture;
}

namespace Verdane {

class TreeColour : public engine::Object {
public:
    engine::Color cLeaf1{0.36f, 0.58f, 0.27f, 1.0f};
    engine::Color cLeaf2{0.55f, 0.74f, 0.36f, 1.0f};
    engine::Color cBranch1{0.36f, 0.25f, 0.17f, 1.0f};
    engine::Color cBranch2{0.47f, 0.35f, 0.24f, 1.0f};
    engine::Color cPot{1.0f, 1.0f, 1.0f, 1.0f};
    float textureStrength = 0.025f;
    /// The bark picture tiling round and along every branch (none: plain colours), its
    /// "_MainTex_ST" for the tubes' v spacing, and how the trunk spreads into its roots.
    std::shared_ptr<engine::Texture> tBark;
    engine::Vector4 vBarkTiling{1.0f, 1.0f, 0.0f, 0.0f};
    engine::TubeFlare oTrunkFlare;
};

} // namespace Verdane
