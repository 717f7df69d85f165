// Passive decorations, unlocks by tree age and the creatures' presence rule.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "decoration/Animal.h"
#include "decoration/ObjectUnlockManager.h"
#include "decoration/PassiveDecorationManager.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "simulation/TimeManager.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"

using namespace Verdane;
using engine::Vector3;

namespace {

// A creature of two parts, a body and a head, resting at a spot of its own.
engine::SceneObject* BuildCreature(engine::Scene& scene, engine::Transform* parent, const std::string& name) {
    engine::SceneObject* root = scene.CreateObject(name, parent);
    root->transform()->SetPosition({40, 0, -30});
    for (const char* part : {"Body", "Head"}) {
        engine::SceneObject* p = scene.CreateObject(part, root->transform());
        p->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Sphere(3.0f, 4, 6));
        p->AddComponent<engine::MeshRenderer>();
    }
    return root;
}

// This fixture builds a small scene by hand: three creature templates, one catalogue template, a
// paused clock, the passive manager, the unlock manager and the store. A test sets the tree's age
// and steps the scene; the unlock manager then either has a creature spawned or hands a card to
// the store. Names and Cards list what arrived, in order.
class PassiveScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda copies the pointer, which is enough because it points at a string literal
        // that outlives the loop.
        for (const char* name : {"Frog", "Butterfly", "Snail"})
            resources.AddTemplate(std::string(PassiveDecorationManager::kFolder) + name,
                                  [name](engine::Scene& s, engine::Transform* p) { return BuildCreature(s, p, name); });
        resources.AddTemplate(std::string(ObjectUnlockManager::kCatalogueFolder) + "GoldenKoi",
                              [](engine::Scene& s, engine::Transform* p) { return s.CreateObject("GoldenKoi", p); });
        scene = std::make_unique<engine::Scene>(&resources, nullptr, 11);
        clock = scene->CreateObject("TimeManager")->AddComponent<TimeManager>();
        clock->oGrowthMode = GrowthMode::Paused; // the ages the tests set stay as set
        engine::SceneObject* holder = scene->CreateObject("PassiveDecorations");
        // The manager stands off the origin on purpose, so a creature placed relative to it would
        // miss its own world position.
        holder->transform()->SetPosition({0, 5, 0});
        passive = holder->AddComponent<PassiveDecorationManager>();
        unlocks = scene->CreateObject("Unlocks")->AddComponent<ObjectUnlockManager>();
        // The catalogue with a card template and a place for new cards.
        store = scene->CreateObject("Store")->AddComponent<StoreUI>();
        store->tDecorationCardParent = scene->CreateObject("DecorationCards")->transform();
        store->oStoreCardTemplate.build = [](engine::Scene& s, engine::Transform* p) {
            engine::SceneObject* o = s.CreateObject("Card", p);
            o->AddComponent<StoreCard>();
            return o;
        };
        // A step of zero length takes the new components through a frame without letting any time
        // pass.
        scene->Step(0.0f);
    }

    // Frames of a third of a second until the unlock timer has passed its start delay.
    void PassStartDelay() {
        while (unlocks->timer <= ObjectUnlockManager::kStartDelaySeconds) scene->Step(1.0f / 3.0f);
    }

    std::vector<std::string> Cards() const {
        std::vector<std::string> out;
        for (const auto& c : store->l_oDecorationCards)
            if (c) out.push_back(c->sItemID);
        return out;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // Empty entries are skipped, so a test compares only the objects that are still there.
        for (const auto& o : passive->PassiveDecorations)
            if (o) out.push_back(o->name());
        return out;
    }

    LogCapture log;
    engine::Resources resources;
    // The scene is given a pointer to resources, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<engine::Scene> scene;
    // These components belong to the scene; the pointers are only for reaching them and must not
    // be deleted.
    TimeManager* clock = nullptr;
    PassiveDecorationManager* passive = nullptr;
    ObjectUnlockManager* unlocks = nullptr;
    StoreUI* store = nullptr;
};

} // namespace

TEST_F(PassiveScene, SpawnsUnderTheManagerWhereTheTemplateStandsAndLogsAMissingOne) {
    engine::SceneObject* frog = passive->SpawnPassiveDecoration("Frog");
    ASSERT_NE(frog, nullptr);
    EXPECT_EQ(frog->name(), "Frog");
    EXPECT_EQ(frog->transform()->parent(), passive->transform());
    EXPECT_EQ(frog->transform()->position(), Vector3(40, 0, -30));

    EXPECT_EQ(passive->SpawnPassiveDecoration("Unicorn"), nullptr);
    EXPECT_EQ(passive->SpawnPassiveDecoration(""), nullptr); // a species without a creature
    EXPECT_NE(TarnwickCore::DebugTools::sInternalLog().find("Couldn't find passive decoration named Unicorn\n"),
              std::string::npos);
    // The two failed spawns must leave no empty place behind in the list.
    EXPECT_EQ(Names(), std::vector<std::string>{"Frog"});

    passive->SpawnPassiveDecoration("Snail");
    passive->DestroyExistingDecorations();
    EXPECT_TRUE(passive->PassiveDecorations.empty());
    // The list is emptied at once, but the objects themselves leave the hierarchy only with the
    // next step.
    scene->Step(0.1f);
    EXPECT_EQ(passive->transform()->childCount(), 0);

    // A second manager removes its own object; the first stays.
    engine::SceneObject* second = scene->CreateObject("Second");
    second->AddComponent<PassiveDecorationManager>();
    EXPECT_EQ(PassiveDecorationManager::Instance(), passive);
    EXPECT_TRUE(second->IsDestroying());
}

TEST_F(PassiveScene, UnlocksWaitTwentySecondsThenFireOnceWhenTheAgeIsPassed) {
    // The last flag chooses the route: true hands a card to the store, false spawns a creature.
    // The flag before it says whether the entry has been unlocked already.
    unlocks->l_TimedDecorations = {{"Butterfly", 24.0f, false, false}, {"GoldenKoi", 24.0f, false, true},
                                   {"Snail", 300.0f, false, false}};
    // This age is past each of the three limits, so only the start delay can be holding the
    // unlocks back.
    clock->SetTreeAge(1000.0);
    for (int i = 0; i < 59; ++i) scene->Step(1.0f / 3.0f); // 19.67 s: nothing yet, whatever the age
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(Cards().empty());

    // The age has to come down before the delay runs out, or all three entries would unlock at
    // once.
    clock->SetTreeAge(24.0); // exactly the hour is not past it
    PassStartDelay();
    EXPECT_TRUE(Names().empty());
    clock->SetTreeAge(24.01);
    scene->Step(0.1f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Butterfly"});
    EXPECT_EQ(Cards(), std::vector<std::string>{"GoldenKoi"});
    // The age stays past the limit during these steps, so a second creature or card would show up
    // here if an entry fired again.
    for (int i = 0; i < 10; ++i) scene->Step(0.1f);
    EXPECT_EQ(Names().size(), 1u);
    EXPECT_EQ(Cards().size(), 1u);
    EXPECT_TRUE(unlocks->l_TimedDecorations[0].Unlocked);
    EXPECT_FALSE(unlocks->l_TimedDecorations[2].Unlocked);
}

// Opening a tree clears the passive objects: a card is never offered twice, and a creature an
// unlock brought comes back only when the tree now open is old enough for it.
TEST_F(PassiveScene, AfterATreeOpensCardsStayUnlockedAndCreaturesFollowItsAge) {
    unlocks->l_TimedDecorations = {{"Butterfly", 72.0f, false, false}, {"GoldenKoi", 100.0f, false, true}};
    clock->SetTreeAge(200.0);
    PassStartDelay();
    scene->Step(0.1f);
    ASSERT_EQ(Names(), std::vector<std::string>{"Butterfly"});

    struct Case {
        double age;
        std::vector<std::string> creatures;
    };
    // Butterfly needs more than 72 hours: the trees aged 200 and 80 bring it back, the one aged 50
    // does not. Going from 50 to 80 also shows that a creature held back for one tree is not lost
    // for the next.
    for (const Case& c : {Case{200.0, {"Frog", "Butterfly"}}, Case{50.0, {"Frog"}}, Case{80.0, {"Frog", "Butterfly"}}}) {
        SCOPED_TRACE(c.age);
        // What a tree's species does on opening, then the opened tree's age.
        passive->DestroyExistingDecorations();
        passive->SpawnPassiveDecoration("Frog");
        clock->SetTreeAge(c.age);
        for (int i = 0; i < 3; ++i) scene->Step(0.1f);
        // The order matters: the frog is spawned during the opening, the butterfly only in the
        // steps after it.
        EXPECT_EQ(Names(), c.creatures);
    }
    // The age of 200 passes the limit of 100 again on reopening, yet there is still one card, and
    // the tree aged 50 did not take it away.
    EXPECT_EQ(Cards(), std::vector<std::string>{"GoldenKoi"});
}

TEST_F(PassiveScene, APassiveUnlockAppearsWithItsEffectOnlyTheFirstTime) {
    std::vector<Vector3> effects;
    unlocks->oUnlockEffect.name = "Shimmer";
    // Each build adds an entry, so the vector counts the effects made, whether or not their
    // objects still exist.
    unlocks->oUnlockEffect.build = [&effects](engine::Scene& s, engine::Transform* p) {
        engine::SceneObject* o = s.CreateObject("Shimmer", p);
        effects.push_back(o->transform()->position());
        return o;
    };
    unlocks->l_TimedDecorations = {{"Butterfly", 72.0f, false, false}};
    clock->SetTreeAge(100.0);
    PassStartDelay();
    scene->Step(0.1f);
    ASSERT_EQ(Names(), std::vector<std::string>{"Butterfly"});
    EXPECT_TRUE(scene->Find("Shimmer(Clone)") == nullptr) << "not before the object has taken its place";
    for (int i = 0; i < 3; ++i) scene->Step(0.1f);
    engine::SceneObject* shimmer = scene->Find("Shimmer(Clone)");
    ASSERT_NE(shimmer, nullptr);
    EXPECT_LT(Vector3::Distance(shimmer->transform()->position(), {40, 0, -30}), 1.0f) << "where it shows";
    passive->DestroyExistingDecorations(); // a tree opens: the butterfly comes back, quietly
    // Three steps were enough for the first effect to appear, so six leave ample time for an
    // unwanted second one.
    for (int i = 0; i < 6; ++i) scene->Step(0.1f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Butterfly"});
    EXPECT_EQ(effects.size(), 1u);
}

TEST_F(PassiveScene, AMissingCatalogueTemplateLogsOnceAndHandsNothingOver) {
    // One entry goes through the catalogue and the other through the passive manager, so both
    // routes are tried with a template that does not exist.
    unlocks->l_TimedDecorations = {{"StoneDragon", 1.0f, false, true}, {"Unicorn", 1.0f, false, false}};
    clock->SetTreeAge(10.0);
    PassStartDelay();
    for (int i = 0; i < 5; ++i) scene->Step(0.1f);
    EXPECT_TRUE(Cards().empty());
    const std::string& text = TarnwickCore::DebugTools::sInternalLog();
    const std::string line = "Couldn't find timed unlock decoration named StoneDragon\n";
    ASSERT_NE(text.find(line), std::string::npos);
    // The first and the last match are the same place, so the line was written once, although the
    // age stayed past the limit for five steps.
    EXPECT_EQ(text.find(line), text.rfind(line));
    const std::string passiveLine = "Couldn't find passive decoration named Unicorn\n";
    EXPECT_EQ(text.find(passiveLine), text.rfind(passiveLine));
}

TEST(TimedDecorationsContent, ReadsTheListAndLeavesOutBadEntries) {
    LogCapture log;
    // Four of the six entries are bad, each in its own way: an empty name, a negative age, no age
    // at all, and a number where an object belongs. One of them must not stop the rest from being
    // read.
    const auto list = TimedDecorations::ListFromJson(nlohmann::json::parse(R"({"unlocks": [
        {"name": "Butterfly", "timeInHours": 72},
        {"name": "GoldenKoi", "timeInHours": 240.5, "nonPassive": true},
        {"name": "", "timeInHours": 5}, {"name": "Late", "timeInHours": -1}, {"name": "NoAge"}, 7]})"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Butterfly");
    // The entry does not mention nonPassive, so this checks the default.
    EXPECT_FALSE(list[0].NonPassive);
    EXPECT_FLOAT_EQ(list[1].timeInHours, 240.5f);
    EXPECT_TRUE(list[1].NonPassive);
    EXPECT_FALSE(list[1].Unlocked);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("left out a bad entry") != std::string::npos; }),
              4);
}

namespace {

// A frog in the pot with a camera that can look at it or away.
class AnimalScene : public PassiveScene {
protected:
    void SetUp() override {
        // The base setup must run first, since it creates the scene and the manager used below.
        PassiveScene::SetUp();
        frog = passive->SpawnPassiveDecoration("Frog");
        animal = frog->AddComponent<Animal>();
        animal->fTimeFor100PercentActive = 48;
        animal->fTimeBetweenRecheck = 30.0f;
        engine::SceneObject* cam = scene->CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->SetPixelSize(640, 360);
        cam->transform()->SetPosition({40, 60, -200});
        // The frog starts in view, where its presence is not decided, so each test begins with it
        // shown.
        Look(true);
    }

    void Look(bool a_bAtFrog) {
        // The camera stands at z = -200. The frog at -30 lies on one side of it and the other
        // target at -400 on the opposite side, so looking away turns the camera right round.
        const Vector3 target = a_bAtFrog ? Vector3(40, 0, -30) : Vector3(40, 0, -400);
        camera->transform()->LookAt(target);
    }

    bool BodyShown() const { return frog->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>()->enabled(); }
    bool HeadShown() const { return frog->transform()->Find("Head")->gameObject()->GetComponent<engine::MeshRenderer>()->enabled(); }

    engine::SceneObject* frog = nullptr;
    Animal* animal = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace

TEST_F(AnimalScene, AYoungTreeShowsItsCreatureInAboutAgePlusOneOfNDecisions) {
    struct Case {
        double age;
        double share;
    };
    // The share is (age + 1) / 48, capped at one. An age of 12 gives 13 / 48, about 0.27; a new
    // tree still has one chance in 48; 47.5 would give more than one and so counts as certain.
    for (const Case& c : {Case{12.0, 13.0 / 48.0}, Case{0.0, 1.0 / 48.0}, Case{47.5, 1.0}, Case{48.0, 1.0}, Case{500.0, 1.0}}) {
        int shown = 0;
        // With 4800 draws the share at age 12 typically strays by about 0.006, so the tolerance of
        // 0.02 is some three times that.
        const int draws = 4800;
        for (int i = 0; i < draws; ++i) shown += animal->DecideShown(c.age);
        EXPECT_NEAR(static_cast<double>(shown) / draws, c.share, 0.02) << c.age;
    }
}

TEST_F(AnimalScene, DecidesOnlyWhileOutOfViewAndAfterItsSettlingTime) {
    clock->SetTreeAge(0.0); // one chance in 48 of being there
    Look(false);
    for (int i = 0; i < 80; ++i) scene->Step(1.0f / 3.0f); // 26.7 s: still settling
    EXPECT_TRUE(BodyShown());
    EXPECT_FALSE(animal->SeenByAnyCamera());
    // These steps add up to ten seconds and carry the time past the 30-second mark. The loop ends
    // as soon as the creature is gone, so a later decision cannot bring it back before the check.
    for (int i = 0; i < 30 && BodyShown(); ++i) scene->Step(1.0f / 3.0f);
    ASSERT_FALSE(BodyShown()) << "out of view, a young tree's creature goes";
    EXPECT_FALSE(HeadShown()) << "all its parts at once";

    // Looked at while away, it stays away however often the rule would bring it back.
    Look(true);
    EXPECT_TRUE(animal->SeenByAnyCamera());
    // At this age any decision would show the creature, so its staying away proves that none is
    // made while it is in view.
    clock->SetTreeAge(100.0);
    for (int i = 0; i < 30; ++i) scene->Step(0.1f);
    EXPECT_FALSE(BodyShown());

    Look(false); // looking away: the old tree's creature is back
    // One short step is enough: the long settling time does not start again when the camera turns
    // away.
    scene->Step(0.1f);
    EXPECT_TRUE(BodyShown());
    EXPECT_TRUE(HeadShown());
    Look(true);
    // At age zero a decision would almost surely hide the creature, so this is the reverse of the
    // check above.
    clock->SetTreeAge(0.0);
    for (int i = 0; i < 30; ++i) scene->Step(0.1f);
    EXPECT_TRUE(BodyShown()) << "in view it keeps its state";
}

TEST_F(AnimalScene, AnyEnabledCameraCountsAndItsLayerMaskToo) {
    // The main camera is turned away, so only the second camera can account for what follows.
    Look(false);
    engine::SceneObject* other = scene->CreateObject("PreviewCamera");
    auto* preview = other->AddComponent<engine::Camera>();
    preview->SetPixelSize(256, 256);
    other->transform()->SetPosition({40, 20, -100});
    other->transform()->LookAt({40, 0, -30});
    EXPECT_TRUE(animal->SeenByAnyCamera());
    // This mask leaves out layer 5 alone, the layer the frog is moved to next.
    preview->cullingMask = ~(1 << 5);
    frog->SetLayer(5);
    EXPECT_FALSE(animal->SeenByAnyCamera());
    preview->SetEnabled(false);
    // The frog returns to a layer the mask includes, so only the camera being disabled can explain
    // the result.
    frog->SetLayer(0);
    EXPECT_FALSE(animal->SeenByAnyCamera());
    // Behind the camera is out of view too.
    Look(true);
    // From z = 100 the camera looks towards larger z, while the frog stays at -30 behind its back.
    camera->transform()->SetPosition({40, 0, 100});
    camera->transform()->LookAt({40, 0, 400});
    EXPECT_FALSE(animal->SeenByAnyCamera());
}
