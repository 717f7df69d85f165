/*
 * Loads a list of tips and writes one into the Text on the same object. An iCurrentIndex of -1
 * means nothing has been shown yet, so Show picks the day's tip just once, from Awake or Start,
 * whichever first finds tips.
 */
#include "ui/RandomTips.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "core/components/PlainText.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace Verdane {

// Made once the tips are there: at creation when authored with them, else at the first frame.
void RandomTips::Show() {
    if (iCurrentIndex < 0 && !l_sTips.empty()) SetText(Seed());
}

int RandomTips::Seed() const {
    if (l_sTips.empty()) return 0;
    const int day = scene()->Service<engine::PlatformServices>().clock().Now().day;
    // Day 31 with 10 tips gives 30 % 10, the first tip.
    return (day - 1) % static_cast<int>(l_sTips.size());
}

void RandomTips::SetText(int a_iIndex) {
    if (l_sTips.empty()) return;
    // Next relies on this to get from the last tip back to the first.
    if (a_iIndex < 0 || a_iIndex >= static_cast<int>(l_sTips.size())) a_iIndex = 0;
    iCurrentIndex = a_iIndex;
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    text->richText = false;
    text->text = sPrefix + " " + TarnwickCore::PlainText(l_sTips[static_cast<size_t>(a_iIndex)], kMaxTipChars);
}

void RandomTips::Next() { SetText(iCurrentIndex + 1); }

bool RandomTips::LoadContent(const std::string& a_sPath) {
    std::ifstream in(a_sPath);
    // Parsing without exceptions gives a discarded value for a missing or malformed file.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.value("tips", nlohmann::json()).is_array()) {
        TarnwickCore::DebugTools::Log("Could not read the tips from " + a_sPath, "Warning");
        return false;
    }
    // Reached only after the checks, so a failed load keeps the old tips.
    l_sTips.clear();
    for (const nlohmann::json& t : j["tips"])
        if (t.is_string()) l_sTips.push_back(t.get<std::string>());
    if (j.contains("sPrefix") && j["sPrefix"].is_string()) sPrefix = j["sPrefix"].get<std::string>();
    return true;
}

} // namespace Verdane
