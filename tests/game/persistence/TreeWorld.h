// A headless pot for the tree document tests: the settings and slot list, the clock, the tree, the
// real weed spawner and water manager built from the care content, and SaveLoadTree. The data
// folder and the wall clock outlive the scene, so a test can close the game and open it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "care/CareContent.h"
#include "care/WaterManager.h"
#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/PersistenceInterfaces.h"
#include "persistence/SaveLoadTree.h"
#include "persistence/SaveSlots.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

namespace persistence_test {

/// Stands in for the decoration manager: records what is placed.
class FakeDecorations : public engine::Component, public Verdane::IDecorationStore {
public:
    std::vector<Verdane::DecorationRecord> CurrentDecorations() const override { return placed; }
    void PlaceDecoration(const engine::Template& a_oTemplate, engine::Vector3 a_vPosition, engine::Vector3 a_vRotation,
                         float a_fScaleMultiplier, bool a_bPlaySound) override {
        placed.push_back({a_oTemplate.name, a_fScaleMultiplier, a_vPosition, a_vRotation});
        sounds += a_bPlaySound ? 1 : 0;
    }
    void DestroyCurrentDecorations() override { placed.clear(); }

    std::vector<Verdane::DecorationRecord> placed;
    int sounds = 0;
};

class TreeWorld {
public:
    static constexpr int kSoilLayer = 8;

    TreeWorld() { Open(); }
    ~TreeWorld() { scene.reset(); }

    /// Closes the game (if open) and starts a fresh scene over the same data folder and clock; with
    /// a_bStart the first frame runs, which opens the last used slot (or creates the first).
    void Open(bool a_bStart = true) {
        scene.reset(); // the old managers must be gone before new ones register
        Verdane::BonsaiGlobal::SetWaterLevelVariable(nullptr);
        Verdane::BonsaiGlobal::bTrailerMode = false;
        scene = std::make_unique<engine::Scene>(nullptr, nullptr, 1234);
        auto& services = scene->Service<engine::PlatformServices>();
        services.SetFiles(&files);
        services.SetClock(&clock);
        AddSoil();
        slots = scene->CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
        settings = scene->CreateObject("Settings")->AddComponent<Verdane::ExternalFiles>();
        const nlohmann::json care = Verdane::CareContent::ReadFile(VERDANE_CONTENT_DIR "/care/care.json");
        weeds = Verdane::CareContent::BuildWeedSpawner(*scene, care);
        water = Verdane::CareContent::BuildWaterManager(*scene, care);
        decorations = scene->CreateObject("Decorations")->AddComponent<FakeDecorations>();
        for (const char* id : {"Default", "Oak", "Willow"}) {
            auto type = std::make_shared<Verdane::TreeType>();
            type->SetName(id);
            scene->resources().AddAsset(std::string(Verdane::TreeTypeManager::sTreeTypeFolder) + id, type);
        }
        types = scene->CreateObject("TreeTypes")->AddComponent<Verdane::TreeTypeManager>();
        tree = scene->CreateObject("Tree")->AddComponent<Verdane::TreeManager>();
        tree->LoadCurves(VERDANE_SOURCE_DIR "/content/simulation/TreeManager.json");
        time = scene->CreateObject("TimeManager")->AddComponent<Verdane::TimeManager>();
        saver = scene->CreateObject("SaveLoad")->AddComponent<Verdane::SaveLoadTree>();
        if (a_bStart) Frames(1);
    }

    void AddSoil() {
        engine::SceneObject* soil = scene->CreateObject("Soil");
        soil->SetTag("Dirt");
        soil->SetLayer(kSoilLayer);
        soil->transform()->SetPosition({0.0f, -1.0f, 0.0f});
        soil->AddComponent<engine::BoxCollider>()->size = {200.0f, 2.0f, 200.0f};
        soil->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>(engine::Shaders::Soil));
    }

    void Frames(int a_iCount, float a_fDt = 1.0f / 30.0f) {
        for (int i = 0; i < a_iCount; ++i) scene->Step(a_fDt);
    }

    /// The live branches in list order.
    std::vector<Verdane::Branch*> Branches() const { return tree->Branches(); }

    std::string Text(const std::string& a_sPath) const { return files.ReadAllText(a_sPath).value_or("<missing>"); }

    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    Logged log;
    std::unique_ptr<engine::Scene> scene;
    Verdane::SaveSlots* slots = nullptr;
    Verdane::ExternalFiles* settings = nullptr;
    Verdane::WeedSpawning* weeds = nullptr;
    Verdane::WaterManager* water = nullptr;
    FakeDecorations* decorations = nullptr;
    Verdane::TreeTypeManager* types = nullptr;
    Verdane::TreeManager* tree = nullptr;
    Verdane::TimeManager* time = nullptr;
    Verdane::SaveLoadTree* saver = nullptr;
};

} // namespace persistence_test
