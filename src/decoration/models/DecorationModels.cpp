/*
 * Ties the model names used by the content to the functions that build them, and answers a
 * palette's colour lookups with a grey fallback.
 */
#include "decoration/models/DecorationModels.h"

namespace Verdane::Models {

engine::Color ModelPalette::operator()(const std::string& a_sName) const {
    auto it = colours_.find(a_sName);
    if (it != colours_.end())
        return it->second;
    // The set keeps each absent name once, however often a builder asks, for the caller to report
    // after the build.
    missing_.insert(a_sName);
    return engine::Color::grey();
}

const std::vector<ModelEntry>& AllModels() {
    // Filled on the first call and kept for the whole run, so references to it stay valid.
    static const std::vector<ModelEntry> kModels = {
        {"Pebbles", Pebbles},
        {"StoneTrio", StoneTrio},
        {"Boulder", Boulder},
        {"MossMound", MossMound},
        {"Mushrooms", Mushrooms},
        {"StoneLantern", StoneLantern},
        {"Pagoda", Pagoda},
        {"ArchedBridge", ArchedBridge},
        {"Bench", Bench},
        {"BambooFence", BambooFence},
        {"BirdBath", BirdBath},
        {"ToriiGate", ToriiGate},
        {"WaterBasin", WaterBasin},
        {"SittingMonk", SittingMonk},
        {"FishermanBoat", FishermanBoat},
        {"GlowingLantern", GlowingLantern},
        {"Shrine", Shrine},
        {"GoldenKoi", GoldenKoi},
        {"MoonPlatform", MoonPlatform},
        {"Azalea", Azalea},
    };
    return kModels;
}

// Compares the text exactly, case included.
ModelBuilder FindModel(const std::string& a_sModel) {
    for (const ModelEntry& e : AllModels())
        if (a_sModel == e.model)
            return e.build;
    return nullptr;
}

} // namespace Verdane::Models
