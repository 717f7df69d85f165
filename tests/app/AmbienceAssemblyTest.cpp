// The living garden as assembled: every species' creature comes with its tree and walks its path
// on the soil of whatever pot is in use, unlocks bring butterflies round the crown, and trailer
// mode is there only when asked for.
#include <gtest/gtest.h>

#include <memory>

#include "GardenTestScene.h"
#include "ambience/PathFrame.h"
#include "ambience/SplineWalker.h"
#include "ambience/TrailerScript.h"
#include "care/WeedSpawning.h"
#include "decoration/Animal.h"
#include "decoration/PassiveDecorationManager.h"
#include "decoration/PotSelection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "input/UserInput.h"
#include "simulation/Branch.h"
#include "simulation/TreeManager.h"
#include "simulation/BonsaiGlobal.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"

namespace {

using engine::Vector3;

class AmbienceGarden : public ::testing::Test {
protected:
    // Every test opens its own garden through here. The trailer flag is static, so it is cleared
    // first; a flag that is true afterwards was set while this garden was opening.
    void Open(const VerdaneApp::GardenOptions& a_options = {}) {
        Verdane::BonsaiGlobal::bTrailerMode = false;
        garden = garden_test::OpenGarden(scene, resources, input, a_options);
        garden_test::StepFrames(*scene, input, 2);
    }
    // The static flag outlives the scene, so it is cleared again for whichever test runs next.
    void TearDown() override {
        scene.reset();
        Verdane::BonsaiGlobal::bTrailerMode = false;
    }

    // Finds a creature by object name among the passive decorations, passing over empty entries.
    // It goes through the manager's instance, so a garden has to be open.
    engine::SceneObject* Passive(const std::string& a_sName) const {
        for (const auto& o : Verdane::PassiveDecorationManager::Instance()->PassiveDecorations)
            if (o && o->name() == a_sName) return o.Get();
        return nullptr;
    }

    // The creature's model (the walker's object) stands on the soil, inside its bounds, or on the
    // pot for one that climbs onto the rim (rising onto it over a few frames).
    void ExpectOnTheSoil(engine::SceneObject* a_oRig) {
        // A failed ASSERT in this helper leaves only the helper; the calling test carries on with
        // its next step.
        ASSERT_NE(a_oRig, nullptr);
        auto* walker = a_oRig->GetComponentInChildren<Verdane::SplineWalker>();
        ASSERT_NE(walker, nullptr);
        const Vector3 p = walker->transform()->position();
        // The fit of the creature's path decides what it is measured against: the pot's bounds for
        // Fit::Pot, the soil's for the others.
        const bool rim = a_oRig->transform()->Find("Paths")->gameObject()->GetComponent<Verdane::PathFrame>()->eFit ==
                         Verdane::PathFrame::Fit::Pot;
        engine::Bounds soil;
        ASSERT_TRUE((rim ? garden.pot : garden.dirt)->GetComponent<engine::MeshRenderer>()->WorldBounds(soil));
        // Only the half-sizes are compared, without the centre, so the check counts on the pot
        // standing at x = 0 and z = 0.
        EXPECT_LE(std::abs(p.x), soil.extents.x) << p.x;
        EXPECT_LE(std::abs(p.z), soil.extents.z) << p.z;
        // Stays at -1000 when the ray meets neither soil nor pot, which makes the height check
        // below fail instead of passing by chance.
        float ground = -1000.0f;
        // The ray starts at height 300 and reaches down to -300. Hits on other things, such as the
        // creature or the tree, are passed over by their tags.
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(*scene, engine::Ray({p.x, 300, p.z}, Vector3::down()), 600))
            if (hit.gameObject()->CompareTag("Dirt") || hit.gameObject()->CompareTag("Pot")) {
                ground = hit.point.y;
                break;
            }
        // The rim gets the wider margin of 4 because a climbing creature is still between soil and
        // rim for a few frames.
        EXPECT_NEAR(p.y, ground, rim ? 4.0f : 1.5f);
    }

    engine::Resources resources;
    engine::InputState input;
    std::unique_ptr<engine::Scene> scene;
    VerdaneApp::GardenScene garden;
};

} // namespace

TEST_F(AmbienceGarden, EverySpeciesBringsItsCreatureWalkingOnTheSoilOfEveryPot) {
    Open();
    ASSERT_NE(Passive("Frog"), nullptr) << "the first tree's species' creature";
    EXPECT_EQ(Verdane::TrailerScript::Find(*scene), nullptr);
    EXPECT_FALSE(Verdane::BonsaiGlobal::bTrailerMode);
    auto* types = Verdane::TreeTypeManager::Instance();
    auto* pots = garden.pot->GetComponent<Verdane::PotSelection>();
    const char* potNames[] = {"Pot_Cascade", "Pot_Rectangle", "Pot_Oval", "Pot_1"};
    int potIndex = 0;
    for (const auto& type : resources.LoadAll<Verdane::TreeType>(Verdane::TreeTypeManager::sTreeTypeFolder)) {
        // Species without a creature are skipped before the pot index moves on, so the pots are
        // shared out among those that have one: the fifth such species gets Pot_Cascade again.
        if (type->sAnimalName.empty()) continue;
        SCOPED_TRACE(type->Identifier());
        // The pot goes in before the species changes, so the new creature arrives with its pot
        // already in place.
        pots->LoadPot(resources.LoadTemplate(std::string(Verdane::PotSelection::sPotFolder) + potNames[potIndex++ % 4]), false, false);
        types->SetType(type->Identifier());
        garden_test::StepFrames(*scene, input, 1);
        engine::SceneObject* rig = Passive(type->sAnimalName);
        ASSERT_NE(rig, nullptr);
        // Exactly one: the creature of the species before has to be gone, not left walking beside
        // the new one.
        EXPECT_EQ(Verdane::PassiveDecorationManager::Instance()->PassiveDecorations.size(), 1u);
        EXPECT_NE(rig->GetComponent<Verdane::Animal>(), nullptr);
        auto* walker = rig->GetComponentInChildren<Verdane::SplineWalker>();
        ASSERT_NE(walker, nullptr);
        const Vector3 start = walker->transform()->position();
        double moved = 0.0;
        for (int second = 0; second < 20; ++second) {
            garden_test::StepFrames(*scene, input, 30);
            // Adds up the distance from the start at each sample, not the length of the path: a
            // creature 0.1 away at all twenty samples would give 2.0.
            moved += Vector3::Distance(start, walker->transform()->position());
            ExpectOnTheSoil(rig);
        }
        EXPECT_GT(moved, 1.0) << "it walks within twenty seconds";
    }
}

TEST_F(AmbienceGarden, AnOldEnoughTreeGetsItsButterflyRoundTheCrownTwentySecondsIn) {
    Open();
    Verdane::TimeManager::Instance()->SetTreeAge(200.0);
    // Twenty seconds at 30 frames each, and five frames over so that the moment itself has passed:
    // 605 frames.
    garden_test::StepFrames(*scene, input, 20 * 30 + 5);
    engine::SceneObject* butterfly = Passive("Butterfly");
    ASSERT_NE(butterfly, nullptr);
    EXPECT_NE(Passive("SecondButterfly"), nullptr);
    EXPECT_EQ(Passive("VisitingSnail"), nullptr) << "three weeks old trees only";
    // Each appears in a shimmer of motes round it, up by the crown, not at the foot of the tree.
    int motes = 0;
    for (engine::ParticleSystem* shimmer : scene->FindObjectsOfType<engine::ParticleSystem>()) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test
        // and lets numbered or suffixed shimmer names through.
        if (shimmer->gameObject()->name().rfind("UnlockShimmer", 0) != 0) continue;
        for (const engine::Particle& p : shimmer->particles()) {
            EXPECT_GT(p.position.y, 20.0f);
            ++motes;
        }
    }
    EXPECT_GE(motes, 60) << "both butterflies' shimmers";
    garden_test::StepFrames(*scene, input, 60);
    auto* walker = butterfly->GetComponentInChildren<Verdane::SplineWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->enabled()) << "moved by its butterfly behaviour";
    // The walker is disabled and still has to get along its path, which shows that its progress is
    // being set from outside.
    EXPECT_GT(walker->GetProgress(), 0.01f);
    EXPECT_GT(walker->transform()->position().y, 5.0f) << "in the air";
}

TEST_F(AmbienceGarden, TrailerModeOnlyWhenAskedWithTheTurntableOnTheCameraRig) {
    VerdaneApp::GardenOptions options;
    // Has to be set before Open, because the options are read while the garden is put together.
    options.trailer = true;
    Open(options);
    Verdane::TrailerScript* trailer = Verdane::TrailerScript::Find(*scene);
    ASSERT_NE(trailer, nullptr);
    EXPECT_TRUE(Verdane::BonsaiGlobal::bTrailerMode);
    EXPECT_EQ(trailer->oRotater.Get(), garden.rig.root);
    // The weed limit in the garden has to be the trailer's own, not the one used in ordinary play.
    EXPECT_EQ(garden.weeds->MaxWeeds, trailer->iMaxWeeds);
    Verdane::UserInput* hands = Verdane::UserInput::Instance();
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(hands->fSelectedObjectTimerMax, 0.0f) << "decorations and weeds are taken at once";

    // Tab takes the tree's branches in turn as the selected one.
    const std::vector<Verdane::Branch*> branches = Verdane::TreeManager::Instance()->Branches();
    ASSERT_FALSE(branches.empty());
    // Held for one frame and let go for one, so the scene sees a single press.
    input.SetKey(engine::KeyCode::Tab, true);
    garden_test::StepFrames(*scene, input, 1);
    input.SetKey(engine::KeyCode::Tab, false);
    garden_test::StepFrames(*scene, input, 1);
    // The first press selects index 1, not 0. The remainder covers a tree with a single branch,
    // where 1 % 1 gives 0 and the same branch is expected.
    EXPECT_EQ(hands->oSelectedObject.Get(), branches[static_cast<size_t>(1 % branches.size())]->gameObject());
}
