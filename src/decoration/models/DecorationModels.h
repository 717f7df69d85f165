// The hand-made models of the decorations, the timed-unlock decorations and the lock marker.
// Each model is a function that adds its parts to a ModelKit; its colours come by name from the
// authored palette of its entry (content/decorations/decorations.json).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "decoration/models/ModelKit.h"
#include "engine/math/Color.h"

namespace Verdane::Models {

/// The named colours of one model; a name the content lacks reads as a plain grey and is noted.
class ModelPalette {
  public:
    ModelPalette() = default;
    explicit ModelPalette(std::map<std::string, engine::Color> a_colours) : colours_(std::move(a_colours)) {}

    engine::Color operator()(const std::string& a_sName) const;
    const std::set<std::string>& missing() const { return missing_; }

  private:
    std::map<std::string, engine::Color> colours_;
    mutable std::set<std::string> missing_;
};

struct ModelContext {
    ModelKit& kit;
    const ModelPalette& colour;
    unsigned seed = 1;
};

using ModelBuilder = void (*)(ModelContext&);

struct ModelEntry {
    const char* model;
    ModelBuilder build;
};

/// Every model kind by the name the content gives in "model".
const std::vector<ModelEntry>& AllModels();
/// None for an unknown kind.
ModelBuilder FindModel(const std::string& a_sModel);

// The kinds, grouped by the file that models them.
void Pebbles(ModelContext& c);
void StoneTrio(ModelContext& c);
void Boulder(ModelContext& c);
void MossMound(ModelContext& c);
void Mushrooms(ModelContext& c);
void StoneLantern(ModelContext& c);
void Pagoda(ModelContext& c);
void ArchedBridge(ModelContext& c);
void Bench(ModelContext& c);
void BambooFence(ModelContext& c);
void BirdBath(ModelContext& c);
void ToriiGate(ModelContext& c);
void WaterBasin(ModelContext& c);
void SittingMonk(ModelContext& c);
void FishermanBoat(ModelContext& c);
void GlowingLantern(ModelContext& c);
void Shrine(ModelContext& c);
void GoldenKoi(ModelContext& c);
void MoonPlatform(ModelContext& c);
void Azalea(ModelContext& c);

} // namespace Verdane::Models
