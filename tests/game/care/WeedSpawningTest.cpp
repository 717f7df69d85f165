/*
 * Tests how weeds are spawned over time, loaded, put back on new soil and removed, in a small
 * scene with soil, rim walls and one decoration. Time goes straight into SpawnWeedsTimer, so many
 * long periods pass in one call; scene steps are run only where the animator or the removal of
 * objects needs frames. Results are read back through the count, the list of live weeds and their
 * transforms. The last test leaves spawning aside and checks the templates and meshes made from
 * the content.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CareTestScene.h"
#include "care/WeedGrowth.h"
#include "care/WeedSpawning.h"
#include "care/WeedTemplates.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Animator.h"
#include "simulation/BonsaiGlobal.h"

using namespace Verdane;

namespace {

// Seconds in one spawn period. It has to match the spawner's own period, since the counts and
// timer remainders expected below are worked out from it.
constexpr float kPeriod = 18000.0f;

// Soil across the whole spawn area, a pot rim of four walls tagged "Pot" just inside its edge
// at z = ±70 and x = 90, and one decoration.
class WeedSpawningTest : public ::testing::TestWithParam<uint64_t> {
protected:
    // The seed feeds the scene's random numbers, so a failing layout comes up again on the next
    // run. Tests without a parameter use 1.
    explicit WeedSpawningTest(uint64_t seed = 1) : scene(nullptr, nullptr, seed) {}
    void SetUp() override {
        soil = CareTest::AddSoil(scene, 120.0f);
        AddBlock("RimNorth", "Pot", {0, 2, 70}, {240, 4, 2});
        AddBlock("RimSouth", "Pot", {0, 2, -70}, {240, 4, 2});
        AddBlock("RimEast", "Pot", {90, 2, 0}, {2, 4, 240});
        engine::SceneObject* deco = scene.CreateObject("Stone");
        deco->SetTag("DecorativeObject");
        deco->transform()->SetPosition(kDecoration);
        deco->AddComponent<engine::SphereCollider>()->radius = kDecorationRadius;
        spawner = CareContent::BuildWeedSpawner(scene, CareTest::Content());
    }
    void AddBlock(const char* name, const char* tag, engine::Vector3 at, engine::Vector3 size) {
        engine::SceneObject* o = scene.CreateObject(name);
        o->SetTag(tag);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
    }
    engine::Vector3 Pos(WeedGrowth* w) const { return w->transform()->position(); }

    static constexpr engine::Vector3 kDecoration{40.0f, 0.0f, 30.0f};
    static constexpr float kDecorationRadius = 6.0f;

    engine::Scene scene;
    // Points into the scene. Some tests destroy the soil, and must not use this pointer
    // afterwards.
    engine::SceneObject* soil = nullptr;
    WeedSpawning* spawner = nullptr;
};

class WeedPlacementTest : public WeedSpawningTest {
protected:
    // GetParam is static, so it can be read here before the base is constructed. It is valid only
    // under TEST_P, which is why the TEST_F tests use the base fixture.
    WeedPlacementTest() : WeedSpawningTest(GetParam()) {}
};

// 40000 holds two periods of 18000 with 4000 left over. Adding 14000 brings the timer to exactly
// 18000, which does not spawn yet; the further 0.5 takes it past the period.
TEST_F(WeedSpawningTest, FortyThousandSecondsMakeTwoPeriodsAndLeaveFourThousand) {
    spawner->SpawnWeedsTimer(40000.0f);
    EXPECT_FLOAT_EQ(spawner->fWeedSpawnTimer, 4000.0f);
    EXPECT_EQ(spawner->WeedCount(), 2);
    spawner->SpawnWeedsTimer(kPeriod - 4000.0f);
    EXPECT_EQ(spawner->WeedCount(), 2) << "a period must be exceeded, not just reached";
    spawner->SpawnWeedsTimer(0.5f);
    EXPECT_EQ(spawner->WeedCount(), 3);
}

TEST_F(WeedSpawningTest, AtTheLimitTheTimerRunsOnAndPullingOneLetsTheNextPeriodSpawn) {
    // Twenty periods are offered but the limit is 8, so the surplus periods are used up without a
    // weed and only the 1 second over stays in the timer.
    spawner->SpawnWeedsTimer(20 * kPeriod + 1.0f);
    ASSERT_EQ(spawner->WeedCount(), spawner->MaxWeeds);
    // Another period at the limit is spent too: 1 + 18000 goes back to 1. No backlog gathers in
    // the timer while the soil is full.
    spawner->SpawnWeedsTimer(kPeriod);
    EXPECT_EQ(spawner->WeedCount(), 8);
    EXPECT_NEAR(spawner->fWeedSpawnTimer, 1.0f, 0.01f);
    // The removal shows in the count at once, with no scene step in between.
    spawner->RemoveWeed(spawner->LiveWeeds()[3]);
    EXPECT_EQ(spawner->WeedCount(), 7);
    spawner->SpawnWeedsTimer(kPeriod);
    EXPECT_EQ(spawner->WeedCount(), 8);
}

TEST_F(WeedSpawningTest, APeriodWhoseAttemptsAllFailSpawnsNothingAndIsNotRefunded) {
    // A tarpaulin over the whole soil: the ray down meets it first, and it is not soil.
    AddBlock("Cover", "Untagged", {0, 10, 0}, {300, 1, 300});
    // The cover reaches 150 each way and the soil 120, so no spot on the soil is open to the ray.
    // The period is still taken off: 18001 leaves 1.
    spawner->SpawnWeedsTimer(kPeriod + 1.0f);
    EXPECT_EQ(spawner->WeedCount(), 0);
    EXPECT_FLOAT_EQ(spawner->fWeedSpawnTimer, 1.0f);
    // With the cover gone as well, the ray has nothing to meet, which is a different failure from
    // meeting the wrong object.
    scene.DestroyImmediate(soil);
    scene.DestroyImmediate(scene.Find("Cover"));
    spawner->SpawnWeedsTimer(kPeriod);
    EXPECT_EQ(spawner->WeedCount(), 0) << "no soil at all";
    EXPECT_FLOAT_EQ(spawner->fWeedSpawnTimer, 1.0f);
}

TEST_P(WeedPlacementTest, NoWeedNearADecorationAWeedThePotRimNorInTheDeadZone) {
    spawner->MaxWeeds = 40; // crowd the soil so the rules are put to work
    // More periods than the limit of 40, because crowded soil makes some periods fail. The lower
    // bound of 20 then makes sure there are enough weeds for the distance checks to mean
    // something.
    spawner->SpawnWeedsTimer(60 * kPeriod + 1.0f);
    std::vector<WeedGrowth*> weeds = spawner->LiveWeeds();
    ASSERT_GE(weeds.size(), 20u);
    for (size_t i = 0; i < weeds.size(); ++i) {
        engine::Vector3 p = Pos(weeds[i]);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "on the soil";
        // The dead zone is a square, so a weed is wrong only when both coordinates are within 15:
        // (20, 0) is allowed, (10, 10) is not.
        EXPECT_FALSE(std::fabs(p.x) < 15.0f && std::fabs(p.z) < 15.0f) << p.x << ", " << p.z;
        // The fixture puts no wall on the negative x side, so there x is held against a plain
        // bound.
        EXPECT_GE(p.x, -85.0f);
        // The clearance of 5 counts from the surface of the sphere, so the distance to its centre
        // must exceed 5 + 6 = 11.
        EXPECT_GT(engine::Vector3::Distance(p, kDecoration), 5.0f + kDecorationRadius);
        // The walls are 2 thick, so 1 is taken off the distance to their middle. At z = 63 that
        // gives 7 - 1 = 6, which passes; at z = 65 it gives 4, which fails.
        EXPECT_GT(std::fabs(70.0f - std::fabs(p.z)) - 1.0f, 5.0f) << "clear of the rim walls";
        EXPECT_GT(std::fabs(90.0f - p.x) - 1.0f, 5.0f);
        for (size_t j = 0; j < i; ++j) EXPECT_GT(engine::Vector3::Distance(p, Pos(weeds[j])), 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WeedPlacementTest, ::testing::Values(1u, 7u, 42u, 1234u));

TEST_F(WeedSpawningTest, SpawnedWeedsAreTaggedChildrenThatGrowByTheirAnimator) {
    spawner->SpawnWeedsTimer(kPeriod + 1.0f);
    ASSERT_EQ(spawner->WeedCount(), 1);
    WeedGrowth* weed = spawner->LiveWeeds()[0];
    EXPECT_EQ(weed->gameObject()->parentObject(), spawner->gameObject());
    // A search back from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(weed->gameObject()->name().rfind("Weed_", 0), 0u);
    EXPECT_EQ(weed->gameObject()->tag(), "Weed");
    EXPECT_NE(weed->GetComponent<engine::SphereCollider>(), nullptr);
    float s = weed->transform()->localScale().x;
    EXPECT_GE(s, 0.7f - 1e-5f);
    EXPECT_LE(s, 1.3f + 1e-5f);
    float yaw = weed->transform()->eulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-2f) << "whole degrees";

    engine::Transform* tuft = weed->transform()->Find(WeedTemplates::kTuftName);
    // Growth is played on the tuft child and the random size sits on the weed itself, so neither
    // overwrites the other.
    EXPECT_NEAR(tuft->localScale().x, 0.0f, 1e-4f) << "a sprout at first";
    // Ten seconds in steps of a thirtieth, by which time the growth animation must have ended in
    // Idle.
    for (int i = 0; i < 30 * 10; ++i) scene.Step(1.0f / 30.0f);
    EXPECT_EQ(weed->oAnimator()->currentState(), "Idle");
    EXPECT_NEAR(tuft->localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(weed->transform()->localScale().x, s) << "the code never rescales a weed";
    weed->SetTrigger("Pull");
    EXPECT_EQ(weed->oAnimator()->currentState(), "Pulled");
    weed->SetTrigger("Release");
    EXPECT_EQ(weed->oAnimator()->currentState(), "Idle");
}

TEST_F(WeedSpawningTest, LoadedWeedsShowFullyGrownAndOnlyKnownTypesLoad) {
    // No scene step follows the loads, so the Idle state and the full tuft come from loading
    // itself and not from an animation that ran on. The unknown Thistle adds nothing, which makes
    // the Grass weed number 1 in the list.
    spawner->LoadWeed("Clover", {50, 0, -40}, {0, 90, 0}, {1.2f, 1.2f, 1.2f});
    spawner->LoadWeed("Thistle", {60, 0, -40}, {0, 0, 0}, {1, 1, 1});
    spawner->LoadWeed("Grass", {-50, 0, 40}, {0, 0, 0}, {0, 0, 0});
    ASSERT_EQ(spawner->WeedCount(), 2);
    WeedGrowth* clover = spawner->LiveWeeds()[0];
    EXPECT_EQ(clover->gameObject()->name(), "Weed_Clover(Clone)");
    EXPECT_EQ(Pos(clover), (engine::Vector3{50, 0, -40}));
    EXPECT_NEAR(clover->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(clover->transform()->localScale().x, 1.2f);
    EXPECT_EQ(clover->oAnimator()->currentState(), "Idle");
    EXPECT_NEAR(clover->transform()->Find(WeedTemplates::kTuftName)->localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(clover->fMaxScale, 1.0f);
    EXPECT_FLOAT_EQ(clover->fTimeToMaxScale(), 100000.0f);
    float fresh = spawner->LiveWeeds()[1]->transform()->localScale().x;
    EXPECT_GE(fresh, 0.7f - 1e-5f) << "a zero scale gets a new random size";
    EXPECT_LE(fresh, 1.3f + 1e-5f);
    EXPECT_EQ(WeedSpawning::TypeName("Weed_Dandelion"), "Dandelion");
}

// Angles read back from a quaternion drift in the last digit (a yaw of 1 reads back as 0.9999998),
// so a weed saved and loaded many times would turn a little each time.
TEST_F(WeedSpawningTest, AWeedKeepsTheAnglesItWasMadeWithUntilItIsTurned) {
    const engine::Vector3 loaded[] = {{0, 1, 0}, {0, 10, 0}, {350.1f, 10.2f, 0.3f}, {0, 0.9999998f, 0}};
    for (engine::Vector3 angles : loaded) {
        spawner->LoadWeed("Grass", {-50, 0, 40}, angles, {1, 1, 1});
        EXPECT_EQ(spawner->LiveWeeds().back()->SavedRotation(), angles);
    }
    // The four loaded weeds leave room below the limit of 8, so this period can add a fifth at the
    // back of the list.
    spawner->SpawnWeedsTimer(kPeriod + 1.0f);
    const engine::Vector3 spawned = spawner->LiveWeeds().back()->SavedRotation();
    EXPECT_EQ(spawned.x, 0.0f);
    // An angle read back from the quaternion would fail here: 0.9999998 is not equal to its
    // rounded value 1.
    EXPECT_EQ(spawned.y, std::round(spawned.y)) << "the whole degrees it was spawned with";
    EXPECT_EQ(spawned.z, 0.0f);

    engine::Transform* turned = spawner->LiveWeeds().front()->transform();
    // Once the transform is turned, the remembered angles no longer describe it, so the saved
    // rotation must follow the transform.
    turned->SetEulerAngles({0, 45, 0});
    EXPECT_EQ(spawner->LiveWeeds().front()->SavedRotation(), turned->eulerAngles());
}

TEST_F(WeedSpawningTest, RepositioningDropsWeedsOntoTheNewSoilAndRemovesThoseBeyondIt) {
    // The weeds at 60 and 70 are next to each other in the list on purpose: a loop that removes an
    // entry and then moves on would skip the second.
    for (float x : {20.0f, 30.0f, 60.0f, 70.0f, 40.0f}) spawner->LoadWeed("Grass", {x, 0, -40}, {}, {1, 1, 1});
    scene.DestroyImmediate(soil);
    CareTest::AddSoil(scene, 25.0f, 3.0f, {30, 0, -40}); // a smaller pot: soil from x 5 to 55, higher
    // Two of these weeds are about to go, so the old pointers are only compared, not followed.
    // Entries 0 and 4 must come out as 0 and 2, which shows that the order is kept.
    std::vector<WeedGrowth*> before = spawner->LiveWeeds();
    spawner->RepositionAllWeeds();
    scene.Step(0.02f);
    std::vector<WeedGrowth*> after = spawner->LiveWeeds();
    ASSERT_EQ(after.size(), 3u) << "the two neighbours at 60 and 70 both go";
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[4]);
    for (WeedGrowth* w : after) EXPECT_NEAR(Pos(w).y, 3.0f, 1e-4f);
    EXPECT_EQ(spawner->gameObject()->transform()->childCount(), 3);
}

TEST_F(WeedSpawningTest, TearDownRemovesEveryWeedHoweverManyWereLoaded) {
    // Loading does not stop at the spawn limit of 8, so the teardown has to work from the weeds
    // that exist and not from that limit.
    for (int i = 0; i < 20; ++i) spawner->LoadWeed("Fern", {-80.0f + 8.0f * i, 0, 50}, {}, {1, 1, 1});
    ASSERT_EQ(spawner->WeedCount(), 20);
    spawner->DestroyAllWeeds();
    scene.Step(0.02f);
    EXPECT_EQ(spawner->WeedCount(), 0);
    EXPECT_EQ(spawner->gameObject()->transform()->childCount(), 0);
}

TEST_F(WeedSpawningTest, EveryContentKindIsRegisteredWithADistinctTuft) {
    std::vector<const engine::Template*> templates = scene.resources().LoadAllTemplates(WeedTemplates::kFolder);
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_EQ(spawner->WeedTemplates.size(), 4u);
    for (const engine::Template* t : templates) EXPECT_EQ(t->name.rfind("Weed_", 0), 0u) << t->name;
    WeedSettings settings = WeedTemplates::FromJson(CareTest::Content()["weeds"]);
    // Starting at 0 makes the first comparison require a mesh with vertices. Each later kind is
    // compared with the one before it.
    size_t previous = 0;
    for (const WeedKind& k : settings.kinds) {
        auto mesh = WeedTemplates::BuildTuftMesh(k, 3);
        EXPECT_GT(mesh->triangles().size(), 30u) << k.type;
        EXPECT_NE(mesh->vertexCount(), previous) << k.type;
        previous = mesh->vertexCount();
    }
}

} // namespace
