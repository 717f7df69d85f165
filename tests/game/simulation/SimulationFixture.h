// A headless scene with the tree manager and the clock, and helpers to build branches of known shape.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "care/WaterManager.h"
#include "care/WeedSpawning.h"
#include "core/audio/AudioManager.h"
#include "core/shared/FloatVar.h"
#include "core/audio/SpawnedAudio.h"
#include "core/audio/StoredAudio.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "ui/Tutorial.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane::Testing {

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        BonsaiGlobal::SetWaterLevelVariable(nullptr);
        BonsaiGlobal::bTrailerMode = false;
        scene.reset(); // the old tree must be gone before a new one registers
        scene = std::make_unique<engine::Scene>(nullptr, nullptr, 1234);
        weeds = scene->CreateObject("WeedObjects")->AddComponent<WeedSpawning>();
        tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
        saver = scene->CreateObject("Saves")->AddComponent<SaveLoadTree>();
    }

    /// The clock with its button, effect and a state machine showing the game, as the scene
    /// assembles it.
    TimeManager* AddClock() {
        engine::SceneObject* o = scene->CreateObject("TimeManager");
        clock = o->AddComponent<TimeManager>();
        clock->oFastGrowth = o->AddComponent<FastGrowthManager>();
        clock->oFastGrowthButton = scene->CreateObject("FastGrowthButton")->AddComponent<UIScreen>();
        clock->oFastGrowthButton->fFadeInSeconds = clock->oFastGrowthButton->fFadeOutSeconds = 0.0f;
        UIStateManager* ui = o->AddComponent<UIStateManager>();
        for (auto [state, inGame] : {std::pair{UIStates::InGameGrow, true}, {UIStates::ContinueGameTrees, false}}) {
            auto s = std::make_shared<UIState>();
            s->oStateName = state;
            s->oSettings.bIsInGame = inGame;
            ui->l_oUIStates.push_back(s);
        }
        ui->SetUIState(UIStates::InGameGrow, true);
        clock->oUIStateManager = ui;
        tutorial = o->AddComponent<Tutorial>();
        return clock;
    }

    bool ButtonShown() const { return clock->oFastGrowthButton->IsInteractable(); }

    /// An orthographic main camera in front of the tree looking along +z: 1000 × 1000 pixels, 10
    /// pixels per unit, the origin at the screen's centre.
    engine::Camera* AddFrontCamera() {
        engine::SceneObject* o = scene->CreateObject("Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition({0, 0, -100});
        auto* c = o->AddComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 50.0f;
        c->SetPixelSize(1000, 1000);
        return c;
    }

    /// Soil tagged "Dirt" and the water manager that drains it.
    WaterManager* AddWater() {
        engine::SceneObject* soil = scene->CreateObject("Soil");
        soil->SetTag("Dirt");
        soil->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>(engine::Shaders::Soil));
        return scene->CreateObject("Water")->AddComponent<WaterManager>();
    }

    /// An audio manager with silent one-second groups for the named sounds.
    TarnwickCore::AudioManager* AddAudio(std::initializer_list<const char*> names) {
        engine::SceneObject* root = scene->CreateObject("Audio");
        for (const char* name : names) {
            engine::SceneObject* group = scene->CreateObject(name, root->transform());
            engine::SceneObject* variation = scene->CreateObject(std::string(name) + "_0", group->transform());
            auto* source = variation->AddComponent<engine::AudioSourceComponent>();
            source->Source().SetClip(std::make_shared<const engine::AudioClip>(
                std::string(name) + "_0", std::vector<int16_t>(2 * engine::AudioClip::kSampleRate, 0)));
            group->AddComponent<TarnwickCore::StoredAudio>(TarnwickCore::AudioType::SFX,
                                                           TarnwickCore::GroupSelectionType::ONLYFIRST);
        }
        return root->AddComponent<TarnwickCore::AudioManager>();
    }

    /// Positional copies of sounds spawned so far (each lives as long as its clip plays).
    int SpawnedSounds() const { return static_cast<int>(scene->FindObjectsOfType<TarnwickCore::SpawnedAudio>().size()); }

    /// Whether a save request is waiting, and clears it.
    bool TakeSaveRequest() {
        const bool queued = saver->bQueuedSave;
        saver->bQueuedSave = false;
        return queued;
    }

    /// A branch loaded with count arrived nodes along dir from start, each of the given radius.
    Branch* LoadStraightBranch(Node* parent, int count, engine::Vector3 start, engine::Vector3 dir, float radius = 0.0f) {
        engine::SceneObject* o = scene->Instantiate(tree->oBranchTemplate, parent->oBranch ? parent->oBranch->transform()
                                                                                           : tree->transform());
        Branch* b = o->GetComponent<Branch>();
        std::vector<std::unique_ptr<Node>> nodes;
        for (int i = 0; i < count; ++i) {
            Node* prev = i == 0 ? parent : nodes.back().get();
            nodes.push_back(std::make_unique<Node>(start + dir * static_cast<float>(i), prev, b, i, false));
            nodes.back()->LoadFromSave(start + dir * static_cast<float>(i), radius, true);
        }
        b->LoadFromSave("Branch", std::move(nodes), dir, "Branch" + tree->RequestBranchID(), parent);
        return b;
    }

    Branch* LoadTrunk(int count, float radius = 0.0f) {
        return LoadStraightBranch(tree->nSeedNode.get(), count, {0, 0, 0}, {0, 1, 0}, radius);
    }

    /// A child branch of count nodes leaving a_nParent along dir.
    Branch* LoadChild(Node* a_nParent, int count, engine::Vector3 dir, float radius = 0.0f) {
        return LoadStraightBranch(a_nParent, count, a_nParent->vPosition, dir, radius);
    }

    /// Points the branch's growth curve straight on from its tip for a_fLength units, as steering
    /// with the growth guide gives a branch more reach.
    static void SteerOn(Branch& a_oBranch, float a_fLength = 1000.0f) {
        const engine::Vector3 tip = a_oBranch.nNodes.back()->vFinalPosition;
        const engine::Vector3 d = a_oBranch.vGrowthDirection;
        *a_oBranch.oGrowthCurve->points = {tip, tip + d * (0.2f * a_fLength), tip + d * (0.8f * a_fLength), tip + d * a_fLength};
        a_oBranch.GrowthWithoutChange = 1;
    }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) scene->Step(dt);
    }

    std::unique_ptr<engine::Scene> scene;
    WeedSpawning* weeds = nullptr;
    TreeManager* tree = nullptr;
    SaveLoadTree* saver = nullptr;
    TimeManager* clock = nullptr;
    Tutorial* tutorial = nullptr;
};

} // namespace Verdane::Testing
