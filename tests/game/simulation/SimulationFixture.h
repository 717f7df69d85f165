// A headless scene with the tree manager and the clock, and helpers to build branches of known shape.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/FloatVar.h"
#include "engine/scene/Scene.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/Branch.h"
#include "simulation/FastGrowthManager.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeManager.h"
#include "simulation/seams/AudioManager.h"
#include "simulation/seams/SaveLoadTree.h"
#include "simulation/seams/Tutorial.h"
#include "simulation/seams/UIScreen.h"
#include "simulation/seams/UIStateManager.h"
#include "simulation/seams/WeedSpawning.h"

namespace Verdane::Testing {

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        BonsaiGlobal::SetWaterLevelVariable(nullptr);
        BonsaiGlobal::bTrailerMode = false;
        Seams::SaveLoadTree::iSaveRequests = 0;
        Seams::Tutorial::sLastStep.clear();
        Seams::AudioManager::iPlays = 0;
        scene.reset(); // the old tree must be gone before a new one registers
        scene = std::make_unique<engine::Scene>(nullptr, nullptr, 1234);
        weeds = scene->CreateObject("WeedObjects")->AddComponent<Seams::WeedSpawning>();
        tree = scene->CreateObject("Tree")->AddComponent<TreeManager>();
    }

    /// The clock with its interface seams, as the scene assembles it.
    TimeManager* AddClock() {
        engine::SceneObject* o = scene->CreateObject("TimeManager");
        clock = o->AddComponent<TimeManager>();
        clock->oFastGrowth = o->AddComponent<FastGrowthManager>();
        clock->oFastGrowthButton = o->AddComponent<Seams::UIScreen>();
        clock->oUIStateManager = o->AddComponent<Seams::UIStateManager>();
        return clock;
    }

    /// A branch loaded with count arrived nodes along dir from start, each of the given radius.
    Branch* LoadStraightBranch(Node* parent, int count, engine::Vector3 start, engine::Vector3 dir, float radius = 0.0f) {
        engine::SceneObject* o = scene->Instantiate(tree->oBranchTemplate, tree->transform());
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

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) scene->Step(dt);
    }

    std::unique_ptr<engine::Scene> scene;
    Seams::WeedSpawning* weeds = nullptr;
    TreeManager* tree = nullptr;
    TimeManager* clock = nullptr;
};

} // namespace Verdane::Testing
