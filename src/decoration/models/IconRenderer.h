// Paints a catalogue icon of a model on the CPU: a three-quarter view from the front right and a
// little above, lit as the garden lights its objects, on a transparent ground with a soft shadow.
// It needs no GPU, so icons come out the same headless, in tests and on any device, and only
// when first asked for.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class Texture;
} // namespace engine

namespace Verdane::Models {

struct IconSettings {
    int size = 256;                                // pixels, square
    int supersample = 3;                           // samples per pixel along each side
    float yaw = 35.0f;                             // degrees round from the front (-z) towards +x
    float pitch = 24.0f;                           // degrees above the horizon
    float margin = 0.07f;                          // free border, fraction of the size
    engine::Vector3 toLight{-0.45f, 0.8f, -0.55f}; // towards the key light, model frame
    engine::Color lightColor{1.0f, 0.95f, 0.88f, 1.0f};
    float intensity = 0.9f;
    float wrap = 0.55f;
    engine::Color ambientSky{0.55f, 0.6f, 0.64f, 1.0f};
    engine::Color ambientGround{0.33f, 0.29f, 0.26f, 1.0f};
    engine::Color rimColor{1.0f, 0.94f, 0.85f, 1.0f};
    float rimStrength = 0.25f;
    float rimPower = 3.0f;
    engine::Color shadowColor{0.16f, 0.11f, 0.08f, 1.0f};
    float shadowAlpha = 0.35f;

    /// The "icon" object of the decoration content; missing keys keep the defaults.
    static IconSettings FromJson(const nlohmann::json& a_j);
};

struct IconPart {
    const engine::Mesh* mesh = nullptr;
    bool emissive = false; // shown at its own colour, unlit
};

class IconRenderer {
  public:
    explicit IconRenderer(IconSettings a_settings) : settings_(a_settings) {}

    /// The icon of the parts together, fitted and centred; a fully clear image when there is
    /// nothing to draw. Rows run bottom to top, colours are not premultiplied.
    std::shared_ptr<engine::Texture> Render(const std::vector<IconPart>& a_parts) const;

    const IconSettings& settings() const { return settings_; }

  private:
    IconSettings settings_;
};

} // namespace Verdane::Models
