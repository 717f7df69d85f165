/*
 * Checks two sets of static helpers against real engine components built in a throwaway scene. One
 * finds the toggle that is on in a group; the other changes a particle system's emission and
 * radius and hands the same system back.
 */
#include <gtest/gtest.h>

#include "core/shared/CustomParticleMethods.h"
#include "core/shared/CustomUIMethods.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace TarnwickCore;

TEST(CustomUIMethods, GetActiveReturnsTheToggleThatIsOnOrNone) {
    engine::Scene scene;
    auto* group = scene.CreateObject("Tools")->AddComponent<engine::ToggleGroup>();
    // Lets the group have no toggle on, the state the first GetActive check below starts from.
    group->allowSwitchOff = true;
    std::vector<engine::Toggle*> toggles;
    for (const char* n : {"Grow", "Prune", "Water"}) {
        auto* t = scene.CreateObject(n, group->transform())->AddComponent<engine::Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    EXPECT_EQ(CustomUIMethods::GetActive(group), nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(CustomUIMethods::GetActive(group), toggles[1]);
    toggles[2]->SetIsOn(true); // the group switches the other one off
    EXPECT_EQ(CustomUIMethods::GetActive(group), toggles[2]);
    EXPECT_EQ(CustomUIMethods::GetActive(nullptr), nullptr);
}

TEST(CustomParticleMethods, SwitchesEmissionAndSetsTheRadius) {
    engine::Scene scene;
    auto* ps = scene.CreateObject("Stream")->AddComponent<engine::ParticleSystem>();
    // Comparing addresses proves that the helper returns the caller's own system and not a copy,
    // so a result can be read straight off the call as the radius check does.
    EXPECT_EQ(&CustomParticleMethods::SetEnabled(*ps, true), ps);
    EXPECT_TRUE(ps->isEmitting());
    CustomParticleMethods::SetEnabled(*ps, false);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FLOAT_EQ(CustomParticleMethods::SetRadius(*ps, 2.5f).emitterRadius, 2.5f);
}
