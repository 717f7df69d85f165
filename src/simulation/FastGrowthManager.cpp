/*
 * Turns one progress value into the view's saturation, the canvas opacity and whether the controls
 * take input. SetProgress does all of it and skips targets that are not set. The curves and
 * threshold start with the constructor's values and can be replaced by LoadContent, whose changes
 * show at the next SetProgress.
 */
#include "simulation/FastGrowthManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/curves/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace Verdane {

// Fallbacks until content is loaded: the colour drains out while the tree races, the interface
// steps aside, and both come back as the playback ends.
FastGrowthManager::FastGrowthManager()
    : fastGrowthEffect({{0.0f, 1.0f}, {0.12f, 0.3f}, {0.88f, 0.3f}, {1.0f, 1.0f}}),
      canvasFadeEffect({{0.0f, 1.0f}, {0.08f, 0.0f}, {0.92f, 0.0f}, {1.0f, 1.0f}}) {}

void FastGrowthManager::SetProgress(float p) {
    f_Progress = engine::Mathf::Clamp01(p);
    if (auto* grading = oCameraColourCorrection.Get()) grading->saturation = fastGrowthEffect.Evaluate(f_Progress);
    // Progress below the threshold locks the controls, 0 included, so a playback has to finish at
    // or above it (0.95 by default) to give the interface back.
    const bool interactive = !(f_Progress < f_InteractionThreshold);
    if (UICanvas) {
        UICanvas->alpha = canvasFadeEffect.Evaluate(f_Progress);
        UICanvas->interactable = interactive;
    }
    for (engine::Selectable* control : oInGameMenuUI)
        if (control) control->interactable = interactive;
}

bool FastGrowthManager::LoadContent(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    // Parsing with exceptions turned off yields a discarded value on bad input, which the check
    // below catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        TarnwickCore::DebugTools::Log("Could not read the fast-growth effect from " + a_sPath, "FastGrowth");
        return false;
    }
    std::string error;
    // Each key is optional, and a missing one leaves its current value in place.
    if (j.contains("fastGrowthEffect")) fastGrowthEffect = engine::CurveFromJson(j["fastGrowthEffect"], &error);
    if (j.contains("canvasFadeEffect")) canvasFadeEffect = engine::CurveFromJson(j["canvasFadeEffect"], &error);
    if (j.contains("f_InteractionThreshold") && j["f_InteractionThreshold"].is_number())
        f_InteractionThreshold = j["f_InteractionThreshold"].get<float>();
    // A curve error is logged but does not change the result: true means the file held a JSON
    // object.
    if (!error.empty()) TarnwickCore::DebugTools::Log("Fast-growth effect: " + error, "FastGrowth");
    return true;
}

} // namespace Verdane
