// The bark of a species: a picture that tiles round and along a branch's tube (made here from a few
// authored numbers, so every species gets its own without image files) and how the trunk spreads
// into its roots.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector4.h"
#include "engine/render/TubeMesh.h"

namespace engine {
class Texture;
}

namespace Verdane {

struct BarkStyle {
    /// "furrowed" (ridges and deep cracks), "plates" (scales with dark gaps), "smooth" (fine
    /// lines and lenticels), "papery" (pale with dark bands and scars), "fibrous" (long strands).
    std::string pattern = "furrowed";
    int seed = 1;
    int width = 64, height = 128; ///< texels; a power of two tiles without seams under mipmaps
    int ridges = 6;               ///< features across the picture's width
    float depth = 0.5f;           ///< how dark the furrows and gaps are, 0..1
    float around = 2.0f;          ///< the picture repeats this many times round a branch
    float along = 28.0f;          ///< world units of branch the picture's height covers
    engine::TubeFlare flare{2.8f, 0.7f, 5, 0.35f};

    /// Values of a species' "bark" content; missing keys keep the defaults, bad ones are logged.
    static BarkStyle FromJson(const nlohmann::json& a_oBark);
    /// The material's "_MainTex_ST" for tubes whose v runs a_fUnitsPerV world units per 1.0.
    engine::Vector4 Tiling(float a_fUnitsPerV) const;
};

namespace BarkTexture {
/// A grey picture around white (the species' two bark colours tint it) that repeats seamlessly.
std::shared_ptr<engine::Texture> Make(const BarkStyle& a_oStyle);
} // namespace BarkTexture

} // namespace Verdane
