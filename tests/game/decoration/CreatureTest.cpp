// The creatures: every species' creature exists as a template with the four motions, and motions
// change only where the parts pass their rest pose, so a creature never jumps from one pose to another.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "decoration/CreatureAnimation.h"
#include "decoration/CreatureTemplates.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeContent.h"

using Verdane::CreatureAnimation;
using Verdane::CreatureModel;

namespace {

// Registers the creature models from the content folder, spawns them in a scene and drives their
// animators in steps of a thirtieth of a second. The fixture gives each test a fresh scene with
// the templates already in its resources. To judge smoothness, a creature's pose is flattened into
// a list of numbers after every step and compared with the one before. The tests steer only
// through CreatureAnimation and read the outcome from the Animator's current state.
const std::string kContent = std::string(VERDANE_SOURCE_DIR) + "/content";

class CreatureTest : public ::testing::Test {
protected:
    // Has to run before any Spawn, since Instantiate finds a creature by its path among the
    // registered templates.
    void SetUp() override {
        Verdane::CreatureTemplates::Register(scene.resources(), Verdane::CreatureTemplates::ReadFolder(kContent + "/creatures"));
    }
    engine::SceneObject* Spawn(const std::string& a_sName) {
        return scene.Instantiate(std::string(Verdane::CreatureTemplates::kFolder) + a_sName);
    }
    // Every part's local placement, to compare poses.
    static std::vector<float> Pose(engine::Transform* a_tRoot) {
        std::vector<float> out;
        // Goes depth first, ten numbers a part, so two poses of one creature line up entry by
        // entry. The root's own placement is left out, so moving the whole creature does not count
        // as a change of pose.
        for (int i = 0; i < a_tRoot->childCount(); ++i) {
            engine::Transform* t = a_tRoot->GetChild(i);
            const engine::Vector3 p = t->localPosition(), s = t->localScale();
            engine::Quaternion q = t->localRotation();
            // A quaternion and its negative are the same turn. Without one fixed sign, (0, 0, 0,
            // 1) against (0, 0, 0, -1) would read as a difference of 2 although nothing moved.
            if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w}; // the same turn
            out.insert(out.end(), {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w});
            const std::vector<float> below = Pose(t);
            out.insert(out.end(), below.begin(), below.end());
        }
        return out;
    }
    // Gives the largest single difference and not a sum, so a creature of many parts is not judged
    // more strictly than one of few. Two empty lists give 0.
    static float Distance(const std::vector<float>& a, const std::vector<float>& b) {
        float d = 0.0f;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
        return d;
    }
    engine::Scene scene;
};

TEST_F(CreatureTest, EverySpeciesCreatureIsATemplateWithItsFourMotions) {
    const std::vector<std::string> ids = Verdane::RegisterTreeTypes(scene.resources(), kContent);
    int withCreature = 0;
    // A set, because several species may share one creature and each needs checking once.
    std::set<std::string> creatures;
    for (const std::string& id : ids) {
        auto type = scene.resources().Load<Verdane::TreeType>("Prefabs/TreeTypes/" + id);
        if (!type || type->sAnimalName.empty()) continue;
        ++withCreature;
        creatures.insert(type->sAnimalName);
    }
    // Two thirds in whole numbers: with 30 species at least 20 must bring a creature, as 20 * 3 =
    // 30 * 2.
    EXPECT_GE(withCreature * 3, static_cast<int>(ids.size()) * 2) << "most species bring a creature";
    // Added by name, so it is checked even if no species names it.
    creatures.insert("Butterfly");
    for (const std::string& name : creatures) {
        SCOPED_TRACE(name);
        engine::SceneObject* c = Spawn(name);
        ASSERT_NE(c, nullptr);
        auto* anim = c->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(c->GetComponent<CreatureAnimation>(), nullptr);
        std::set<std::string> states;
        for (const engine::AnimatorState& s : anim->states) states.insert(s.name);
        EXPECT_EQ(states, (std::set<std::string>{CreatureModel::kIdle, CreatureModel::kLookAround, CreatureModel::kWalk,
                                                 CreatureModel::kSpecial}));
        // A track finds its part by path below the root, so a part renamed in the model but not in
        // the motion fails here.
        for (const engine::AnimatorState& s : anim->states)
            for (const engine::AnimationTrack& t : s.tracks)
                EXPECT_NE(c->transform()->Find(t.path), nullptr) << s.name << " moves " << t.path;
    }
}

// Each creature walks, plays its one-shot and idles again; at every change of motion its pose
// moves no more in that frame than it does in the frames around it.
TEST_F(CreatureTest, MotionsFollowEachOtherWithoutAJumpAndTheOneShotReturnsToTheWalk) {
    for (const std::string& name : Verdane::CreatureTemplates::ModelNames()) {
        SCOPED_TRACE(name);
        engine::SceneObject* c = Spawn(name);
        auto* anim = c->GetComponent<engine::Animator>();
        auto* motion = c->GetComponent<CreatureAnimation>();
        // Puts glances far beyond the 42 seconds or so that the runs below can last, so no
        // look-around breaks into the idle motion.
        motion->fLookAroundMin = motion->fLookAroundMax = 1000.0f;
        const float dt = 1.0f / 30.0f;
        // Steps until the time is up or, when a state is named, until half a second after it was
        // first entered, and returns the last state. A change of motion waits for the rest pose,
        // so the state may arrive well after the request.
        auto run = [&](float seconds, const char* until) {
            std::vector<float> before = Pose(c->transform());
            float largestStep = 0.0f, changeStep = 0.0f;
            std::string state = anim->currentState();
            float after = -1.0f; // the new motion's own steps are measured for a while too
            for (float t = 0.0f; t < seconds; t += dt) {
                scene.Step(dt);
                std::vector<float> now = Pose(c->transform());
                const float step = Distance(before, now);
                // A step that ends in a different state than the one before counts as a change;
                // all others set the measure of normal movement.
                if (anim->currentState() != state) changeStep = std::max(changeStep, step);
                else largestStep = std::max(largestStep, step);
                state = anim->currentState();
                before = now;
                if (until && state == until && after < 0.0f) after = t;
                if (after >= 0.0f && t - after > 0.5f) break;
            }
            // A change may move a part half as much again as the largest normal step, plus a
            // little for motions that barely move: a largest step of 0.2 allows 0.35.
            EXPECT_LE(changeStep, largestStep * 1.5f + 0.05f) << "a jump on entering " << state;
            return state;
        };
        run(1.0f, nullptr);
        motion->Walk();
        EXPECT_EQ(run(10.0f, CreatureModel::kWalk), CreatureModel::kWalk);
        run(1.0f, nullptr);
        motion->PlayOneShot();
        EXPECT_EQ(run(10.0f, CreatureModel::kSpecial), CreatureModel::kSpecial);
        // Nothing asks for the walk here; the creature must take it up again by itself once the
        // one-shot has played.
        EXPECT_EQ(run(10.0f, CreatureModel::kWalk), CreatureModel::kWalk) << "back to walking after the one-shot";
        motion->Idle();
        EXPECT_EQ(run(10.0f, CreatureModel::kIdle), CreatureModel::kIdle);
        // Removed at once, so the next creature starts in a scene without this one.
        scene.DestroyImmediate(c);
    }
}

TEST_F(CreatureTest, AnIdleCreatureGlancesAroundNowAndThen) {
    engine::SceneObject* c = Spawn("Fox");
    auto* anim = c->GetComponent<engine::Animator>();
    auto* motion = c->GetComponent<CreatureAnimation>();
    motion->fLookAroundMin = 2.0f;
    motion->fLookAroundMax = 3.0f;
    int glances = 0;
    std::string last;
    // 900 steps of a thirtieth of a second, which is 30 seconds.
    for (int i = 0; i < 30 * 30; ++i) {
        scene.Step(1.0f / 30.0f);
        // Counts only the step on which a glance begins, however many steps it lasts.
        if (anim->currentState() == CreatureModel::kLookAround && last != CreatureModel::kLookAround) ++glances;
        last = anim->currentState();
    }
    // Waits of 2 to 3 seconds plus the length of each glance must fit into the 30 seconds. Five
    // glances mean one every 6 seconds, twelve one every 2.5.
    EXPECT_GE(glances, 5);
    EXPECT_LE(glances, 12);
}

} // namespace
