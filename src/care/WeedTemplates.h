// The weed kinds as authored content (content/care/care.json, "weeds"): each becomes a template
// "Prefabs/Weeds/Weed_<type>" holding a procedural tuft, a collider tagged "Weed", the weed's
// WeedGrowth values and an animator that grows it and answers "SkipGrowth", "Pull", "Release".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace engine {
class Mesh;
class Resources;
class Animator;
} // namespace engine

namespace Verdane {

struct WeedKind {
    std::string type = "Grass";
    std::string shape = "blades"; // blades, trefoil, rosette, fronds
    int count = 9;
    float length = 6.0f;
    float width = 0.5f;
    float lean = 25.0f; // degrees from upright
    engine::Color baseColor{0.22f, 0.42f, 0.16f, 1.0f};
    engine::Color tipColor{0.55f, 0.78f, 0.3f, 1.0f};
    engine::Color flowerColor{0.98f, 0.82f, 0.15f, 1.0f};
    float fMaxScale = 1.0f;
    float fTimeToMaxScale = 100000.0f;
};

struct WeedSettings {
    float fGrowSeconds = 8.0f;
    float fColliderRadius = 3.0f;
    std::vector<WeedKind> kinds;
};

namespace WeedTemplates {

inline constexpr const char* kFolder = "Prefabs/Weeds";
inline constexpr const char* kTuftName = "Tuft";

/// The "weeds" object of the care content; missing keys keep the defaults, no kinds gives one
/// default grass.
WeedSettings FromJson(const nlohmann::json& a_oWeeds);
/// The tuft of a kind, in its own frame with the ground at y = 0; the same seed gives the same tuft.
std::shared_ptr<engine::Mesh> BuildTuftMesh(const WeedKind& a_oKind, unsigned a_iSeed);
/// Grow (then Idle), Idle, Pulled; SkipGrowth leaves Grow, Pull enters Pulled from anywhere,
/// Release returns to Idle.
void SetUpAnimator(engine::Animator& a_oAnimator, float a_fGrowSeconds);
/// Registers one template per kind under kFolder.
void Register(engine::Resources& a_oResources, const WeedSettings& a_oSettings);

} // namespace WeedTemplates

} // namespace Verdane
