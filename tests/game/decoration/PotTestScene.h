// A headless pot for the pot tests: the scene's fixed pot, soil and water surface with the pot loader,
// the real water manager and weed spawner from the care content, the slot list and settings over an
// in-memory data folder, and small pot templates whose soil is a flat disc at a chosen height.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../persistence/PersistenceFixture.h"
#include "care/CareContent.h"
#include "care/WaterManager.h"
#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "decoration/PotSelection.h"
#include "decoration/PotSettings.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveSlots.h"
#include "simulation/BonsaiGlobal.h"

namespace pot_test {

/// One direct child of a test template: a flat disc facing up (the soil is met from above).
struct Part {
    // Every constructed part builds its own disc, so two parts of equal size can still be told
    // apart by mesh pointer. Copying a part shares its mesh and material instead of cloning them,
    // which lets a test compare the scene with the part it passed in.
    explicit Part(std::string a_sName, float a_fRadius = 100.0f, engine::Vector3 a_vPosition = {},
                  engine::Vector3 a_vEuler = {}, engine::Vector3 a_vScale = engine::Vector3::one())
        : name(std::move(a_sName)), position(a_vPosition), euler(a_vEuler), scale(a_vScale),
          mesh(engine::MeshBuilder::Disc(a_fRadius, 24, engine::Color::white(), engine::Color::white())) {}

    std::string name;
    engine::Vector3 position;
    engine::Vector3 euler;
    engine::Vector3 scale;
    std::shared_ptr<engine::Mesh> mesh;
    // Evaluated for each constructed part, so parts do not share a material unless a test assigns
    // one.
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(engine::Shaders::Soil);
};

// Owns the scene and everything it needs, and gives tests raw pointers to the parts they check.
// The constructor leaves a ready scene with Pot_1 registered and one frame run; from there a test
// adds templates with AddPot and loads them through pots. The raw pointers belong to objects of
// the scene and are valid only while it and those objects live.
class PotScene {
public:
    PotScene() {
        // This setting is global and outlives a single test, so it is cleared before a new scene
        // is built.
        Verdane::BonsaiGlobal::SetWaterLevelVariable(nullptr);
        scene = std::make_unique<engine::Scene>(nullptr, nullptr, 99);
        auto& services = scene->Service<engine::PlatformServices>();
        // The services receive the addresses of members, so files and clock must outlive the
        // scene.
        services.SetFiles(&files);
        services.SetClock(&clock);
        slots = scene->CreateObject("Saves")->AddComponent<Verdane::SaveSlots>();
        settings = scene->CreateObject("Settings")->AddComponent<Verdane::ExternalFiles>();
        // Must come before the water manager is built, which is given the waterSurface pointer set
        // in here.
        MakeFixedPot();
        // Read from the content folder fixed at compile time, so changed care values can change
        // what the tests see.
        const nlohmann::json care = Verdane::CareContent::ReadFile(VERDANE_CONTENT_DIR "/care/care.json");
        water = Verdane::CareContent::BuildWaterManager(*scene, care, nullptr, waterSurface);
        weeds = Verdane::CareContent::BuildWeedSpawner(*scene, care);
        // Registered before the first step, and relied on by the tests whose pot falls back to
        // Pot_1. Its soil has radius 100, its body 120.
        AddPot("Pot_1", {Part("Pot", 120.0f), Part("Dirt", 100.0f)});
        scene->Step(1.0f / 30.0f); // the slot list opens (creates) slot 0 in "Pot_1"
    }
    // Ends the scene while the file system, clock and log it uses are still alive.
    ~PotScene() { scene.reset(); }

    /// Registers "Prefabs/Pots/<name>" with these children (in order), root scale and water values.
    const engine::Template* AddPot(const std::string& a_sName, std::vector<Part> a_oParts,
                                   engine::Vector3 a_vRootScale = engine::Vector3::one(),
                                   const Verdane::PotSettings* a_oSettings = nullptr) {
        // A heap copy that the builder below can share, so the caller's settings may go away once
        // AddPot returns. Only two fields are carried; a further field would have to be copied
        // both here and in the builder.
        std::shared_ptr<Verdane::PotSettings> settingsCopy;
        if (a_oSettings) {
            settingsCopy = std::make_shared<Verdane::PotSettings>();
            settingsCopy->vWaterPlaneScaleMultiplier = a_oSettings->vWaterPlaneScaleMultiplier;
            settingsCopy->vWaterHeightRange = a_oSettings->vWaterHeightRange;
        }
        const std::string path = std::string(Verdane::PotSelection::sPotFolder) + a_sName;
        // The builder runs later, whenever the template is instantiated, so it captures by value.
        // The captured parts still point to the caller's meshes and materials, and every instance
        // uses those same objects.
        scene->resources().AddTemplate(path, [=](engine::Scene& s, engine::Transform* parent) {
            engine::SceneObject* root = s.CreateObject(a_sName, parent);
            root->transform()->SetLocalScale(a_vRootScale);
            for (const Part& p : a_oParts) {
                // Children are created in the order given, which matters because the loader takes
                // the last of each kind.
                engine::SceneObject* o = s.CreateObject(p.name, root->transform());
                o->AddComponent<engine::MeshFilter>(p.mesh);
                o->AddComponent<engine::MeshRenderer>()->SetMaterial(p.material);
                o->transform()->SetLocalPosition(p.position);
                o->transform()->SetLocalEulerAngles(p.euler);
                o->transform()->SetLocalScale(p.scale);
            }
            // Without settings the root gets no PotSettings component at all, which is the case
            // where the water manager uses its defaults.
            if (settingsCopy) {
                auto* ps = root->AddComponent<Verdane::PotSettings>();
                ps->vWaterPlaneScaleMultiplier = settingsCopy->vWaterPlaneScaleMultiplier;
                ps->vWaterHeightRange = settingsCopy->vWaterHeightRange;
            }
            return root;
        });
        // Returns the registered template, the pointer that tests compare with oLastPot. Adding a
        // name a second time replaces the earlier template.
        return scene->resources().LoadTemplate(path);
    }

    void Frames(int a_iCount) {
        for (int i = 0; i < a_iCount; ++i) scene->Step(1.0f / 30.0f);
    }
    engine::MeshFilter* PotMesh() const { return pot->GetComponent<engine::MeshFilter>(); }
    engine::MeshFilter* DirtMesh() const { return dirt->GetComponent<engine::MeshFilter>(); }
    // Counts lines that contain the text; a line counts once however often the text occurs in it.
    int Count(const std::string& a_sPart) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                              [&](const std::string& l) { return l.find(a_sPart) != std::string::npos; }));
    }

    // Matched as plain text against the log, so it must equal the loader's message letter for
    // letter.
    static constexpr const char* kWarning = "WARNING: A pot has not been set up properly. This is a huge problem.";

    // Members are destroyed in reverse order, so files, clock and log stay declared ahead of the
    // scene that uses them.
    engine::MemoryFileSystem files;
    engine::ManualClock clock{engine::DateTime{2019, 7, 4, 18, 5, 9}};
    persistence_test::Logged log;
    std::unique_ptr<engine::Scene> scene;
    Verdane::SaveSlots* slots = nullptr;
    Verdane::ExternalFiles* settings = nullptr;
    Verdane::WaterManager* water = nullptr;
    Verdane::WeedSpawning* weeds = nullptr;
    Verdane::PotSelection* pots = nullptr;
    engine::SceneObject* pot = nullptr;
    engine::SceneObject* dirt = nullptr;
    engine::SceneObject* waterSurface = nullptr;

private:
    // Makes an object with an empty mesh filter and renderer, to be filled when a pot is loaded;
    // the water surface goes without a collider.
    engine::SceneObject* Holder(const std::string& a_sName, bool a_bCollider) {
        engine::SceneObject* o = scene->CreateObject(a_sName);
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
        if (a_bCollider) o->AddComponent<engine::MeshCollider>();
        return o;
    }
    void MakeFixedPot() {
        pot = Holder("Pot", true);
        pot->SetTag("Pot");
        dirt = Holder("Dirt", true);
        dirt->SetTag("Dirt");
        dirt->SetLayer(8);
        dirt->GetComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>(engine::Shaders::Soil));
        waterSurface = Holder("WaterSurface", false);
        // The loader sits on the pot object itself, and its references are wired by hand before
        // the scene takes its first step.
        pots = pot->AddComponent<Verdane::PotSelection>();
        pots->PotMesh = pot->GetComponent<engine::MeshFilter>();
        pots->PotCollider = pot->GetComponent<engine::MeshCollider>();
        pots->DirtMesh = dirt->GetComponent<engine::MeshFilter>();
        pots->DirtCollider = dirt->GetComponent<engine::MeshCollider>();
        pots->oWaterMesh = waterSurface->GetComponent<engine::MeshFilter>();
    }
};

} // namespace pot_test
