/*
 * Exercises the scene's frame loop and what hangs on it: component lifecycle, deferred
 * destruction, fixed steps, routines, delayed calls, transforms, and templates and assets loaded
 * by path. Small components record their callbacks into logs or counters, and the tests step time
 * by hand and compare the records with exact frames. Where the moment inside a frame matters,
 * BeginFrame and EndFrame are called separately in place of Step.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records every lifecycle call with the frame it happened in.
struct Recorder : Component {
    // Not owned. The scene's teardown still calls OnDisable and OnDestroy, so the log has to
    // outlive the scene; the tests declare it first for that reason.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Say(const std::string& what) { log->push_back(what + "@" + std::to_string(time().frameCount)); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

struct Counter : Component {
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

} // namespace

TEST(Scene, LifecycleOrderAndDeferredStart) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject* o = scene.CreateObject("A");
    o->AddComponent<Recorder>(&log);
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first step
    // and comes just before the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake@0", "OnEnable@0"}));
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake@0", "OnEnable@0", "Start@1", "Update@1", "Update@2"}));
}

TEST(Scene, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject* parent = scene.CreateObject("P");
    // The parent is switched off before the child exists, so the component is added to an object
    // that has never been active, and even Awake is held back.
    parent->SetActive(false);
    SceneObject* child = scene.CreateObject("C", parent->transform());
    auto* r = child->AddComponent<Recorder>(&log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    scene.Step(0.1f);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake@1", "OnEnable@1"}));
    r->SetEnabled(false);
    // The repeated call changes nothing and must not report OnDisable again, hence three entries
    // in all.
    r->SetEnabled(false);
    EXPECT_EQ(log.back(), "OnDisable@1");
    EXPECT_EQ(log.size(), 3u);
}

TEST(Scene, DestroyTakesEffectAtEndOfFrameAndWeakReadsNone) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject* o = scene.CreateObject("Doomed");
    SceneObject* child = scene.CreateObject("Child", o->transform());
    auto* r = child->AddComponent<Recorder>(&log);
    Weak<SceneObject> wo(o);
    Weak<Recorder> wr(r);
    scene.Step(0.1f);
    // The frame is opened by hand so that the state between Destroy and the end of the frame can
    // be looked at.
    scene.BeginFrame(0.1f);
    scene.Destroy(o);
    EXPECT_TRUE(wo);                 // still alive until the frame ends
    EXPECT_EQ(scene.Find("Doomed"), nullptr); // but no longer found
    scene.EndFrame();
    EXPECT_FALSE(wo);
    // The component sits on a child of the destroyed object, so destruction goes down the
    // hierarchy, with OnDisable ahead of OnDestroy.
    EXPECT_FALSE(wr);
    EXPECT_EQ(log.back(), "OnDestroy@2");
    EXPECT_EQ(log[log.size() - 2], "OnDisable@2");
}

TEST(Scene, DestroyedComponentLeavesObject) {
    Scene scene;
    SceneObject* o = scene.CreateObject("O");
    auto* c = o->AddComponent<Counter>();
    Weak<Counter> w(c);
    // Called outside a frame: the component is hidden from GetComponent at once, and the next step
    // frees it.
    scene.Destroy(c);
    EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
    scene.Step(0.1f);
    EXPECT_FALSE(w);
    EXPECT_TRUE(o->components().empty());
}

TEST(Scene, FixedStepsAndCappedFrameTime) {
    Scene scene;
    auto* c = scene.CreateObject("O")->AddComponent<Counter>();
    scene.Step(0.05f); // 2 fixed steps of 0.02, 0.01 carried
    EXPECT_EQ(c->fixed, 2);
    scene.Step(0.03f); // 0.08 total -> 4
    EXPECT_EQ(c->fixed, 4);
    scene.Step(10.0f); // a stalled frame counts as a third of a second
    EXPECT_NEAR(scene.time().deltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, 10.0f);
    scene.time().timeScale = 0.0f;
    int before = c->fixed;
    scene.Step(0.1f);
    EXPECT_EQ(c->fixed, before);
    // Four steps, four updates: a time scale of zero stops the fixed steps but not Update.
    EXPECT_EQ(c->updates, 4);
}

namespace {
struct RoutineUser : Component {
    // Waits adds positive frame numbers and Nested negative ones, so one list shows both the
    // timing and who ran.
    std::vector<int> frames;
    bool stopped = false;
    Routine Waits() {
        frames.push_back(time().frameCount);
        co_await NextFrame{};
        frames.push_back(time().frameCount);
        co_await WaitForSeconds{0.25f};
        frames.push_back(time().frameCount);
        // Awaiting another routine suspends this one until the inner one finishes, and it then
        // carries on in that same frame.
        co_await Nested();
        frames.push_back(time().frameCount);
    }
    Routine Nested() {
        co_await NextFrame{};
        frames.push_back(-time().frameCount);
    }
    std::vector<std::string> ends;
    Routine EndOfFrames() {
        co_await EndOfFrame{};
        ends.push_back("eof" + std::to_string(time().frameCount));
    }
};
} // namespace

TEST(Routine, ResumesAtTheRightFrames) {
    Scene scene;
    auto* u = scene.CreateObject("R")->AddComponent<RoutineUser>();
    scene.Step(0.1f);                // frame 1
    u->StartRoutine(u->Waits());     // body runs at once: frame 1
    ASSERT_EQ(u->frames, (std::vector<int>{1}));
    scene.Step(0.1f);                // frame 2: next frame, then waits 0.25 s from t=0.2
    scene.Step(0.1f);                // t=0.3
    scene.Step(0.1f);                // t=0.4
    EXPECT_EQ(u->frames, (std::vector<int>{1, 2}));
    scene.Step(0.1f);                // t=0.5 >= 0.45: resumes in frame 5, starts nested
    EXPECT_EQ(u->frames, (std::vector<int>{1, 2, 5}));
    scene.Step(0.1f);                // nested resumes in frame 6, parent continues at once
    EXPECT_EQ(u->frames, (std::vector<int>{1, 2, 5, -6, 6}));
}

TEST(Routine, EndOfFrameAndStopOnDeactivate) {
    Scene scene;
    SceneObject* o = scene.CreateObject("R");
    auto* u = o->AddComponent<RoutineUser>();
    scene.BeginFrame(0.1f);
    u->StartRoutine(u->EndOfFrames());
    EXPECT_TRUE(u->ends.empty());
    scene.EndFrame();
    EXPECT_EQ(u->ends, (std::vector<std::string>{"eof1"}));

    u->frames.clear();
    u->StartRoutine(u->Waits());
    // Deactivating ends the routine for good: switching the object back on does not resume it, so
    // ten more steps add nothing to the entry made when it started.
    o->SetActive(false);
    o->SetActive(true);
    for (int i = 0; i < 10; ++i) scene.Step(0.1f);
    EXPECT_EQ(u->frames.size(), 1u); // stopped when its object was deactivated
    // An empty routine has nothing to run and gives the id 0.
    EXPECT_EQ(u->StartRoutine(Routine{}), 0u);
}

TEST(Scene, InvokeRepeatAndCancel) {
    Scene scene;
    auto* c = scene.CreateObject("I")->AddComponent<Counter>();
    int calls = 0;
    // The arguments are the delay, the repeat interval and a name to cancel by; an interval of 0
    // means a single call. By t = 0.3 the repeating call has run at 0.1, 0.2 and 0.3 and the
    // single one once, so 3 * 10 + 1 = 31.
    c->Invoke([&] { ++calls; }, 0.25f, 0.0f, "once");
    c->Invoke([&] { calls += 10; }, 0.1f, 0.1f, "rep");
    for (int i = 0; i < 3; ++i) scene.Step(0.1f); // t = 0.3
    EXPECT_EQ(calls, 31);
    EXPECT_FALSE(c->IsInvoking("once"));
    c->CancelInvoke("rep");
    scene.Step(0.1f);
    EXPECT_EQ(calls, 31);
}

TEST(Transform, ParentingKeepsOrSetsWorldPlacement) {
    Scene scene;
    SceneObject* p = scene.CreateObject("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    SceneObject* c = scene.CreateObject("C");
    c->transform()->SetPosition({10, 0, 5});
    // With true the world placement is kept and the local values are worked out anew: the offset
    // of 5 along z is divided by the parent's scale of 2, giving 2.5.
    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().z, 5, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, -2.5f, 1e-4); // +z world is -x local after 90 yaw
    EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-4);
    SceneObject* d = scene.CreateObject("D");
    d->transform()->SetLocalPosition({1, 0, 0});
    // With false the local values are kept, so the world place moves: one unit along local x is
    // doubled by the scale and turned to -z by the yaw.
    d->transform()->SetParent(p->transform(), false);
    EXPECT_NEAR(d->transform()->position().z, -2, 1e-4);
    EXPECT_EQ(p->transform()->Find("D"), d->transform());
    // A parent cannot become its own descendant's child.
    p->transform()->SetParent(d->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST(Scene, FindAndInstantiate) {
    Resources res;
    res.AddTemplate("Prefabs/Pots/Pot_2", [](Scene& s, Transform* parent) {
        SceneObject* o = s.CreateObject("Pot_2", parent);
        o->SetTag("Pot");
        o->transform()->SetLocalPosition({0, 1, 0});
        s.CreateObject("Rim", o->transform())->AddComponent<Counter>();
        return o;
    });
    res.AddTemplate("Prefabs/Pots/Pot_1", [](Scene& s, Transform* p) { return s.CreateObject("Pot_1", p); });
    res.AddTemplate("Prefabs/Pots/Deep/Pot_9", [](Scene& s, Transform* p) { return s.CreateObject("Pot_9", p); });
    // The folder listing takes direct entries only, so Deep/Pot_9 is left out, and it is ordered
    // by name: Pot_1 comes first although it was added later.
    auto all = res.LoadAllTemplates("Prefabs/Pots/");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "Pot_1");
    EXPECT_EQ(res.LoadTemplate("Prefabs/Pots/Nope"), nullptr);

    Scene scene(&res);
    SceneObject* holder = scene.CreateObject("Holder");
    holder->transform()->SetPosition({0, 10, 0});
    // The template puts its root at y = 1. With false that is local to the holder at y = 10,
    // giving 11; with true it is kept as the world position, giving 1.
    SceneObject* local = scene.Instantiate("Prefabs/Pots/Pot_2", holder->transform(), false);
    SceneObject* world = scene.Instantiate("Prefabs/Pots/Pot_2", holder->transform(), true);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->name(), "Pot_2(Clone)");
    EXPECT_NEAR(local->transform()->position().y, 11, 1e-5);
    EXPECT_NEAR(world->transform()->position().y, 1, 1e-5);
    EXPECT_EQ(scene.FindObjectsWithTag("Pot").size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<Counter>().size(), 2u);
    EXPECT_EQ(scene.Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(scene.Find("__instantiate"), nullptr);
    // Both clones are under the holder, so turning it off hides them from the lookups by name and
    // type unless inactive objects are asked for.
    holder->SetActive(false);
    EXPECT_EQ(scene.Find("Pot_2(Clone)"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Counter>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Counter>(true), nullptr);
}

TEST(Scene, TearDownRunsDestroyAndExpiresHandles) {
    std::vector<std::string> log;
    Weak<Recorder> w;
    {
        // The inner block ends the scene while the log and the weak handle live on. No frame was
        // stepped, so the last entry carries frame 0.
        Scene scene;
        w = scene.CreateObject("X")->AddComponent<Recorder>(&log);
        EXPECT_TRUE(w);
    }
    EXPECT_FALSE(w);
    EXPECT_EQ(log.back(), "OnDestroy@0");
}

TEST(Resources, LazyAssetIsMadeOnceWhenFirstLoadedAloneOrWithItsFolder) {
    struct Named : Object {};
    Resources res;
    int made = 0;
    auto maker = [&made] {
        ++made;
        return std::make_shared<Named>();
    };
    res.AddLazyAsset("StoreIcons/Lantern", maker);
    res.AddLazyAsset("StoreIcons/Bench", maker);
    res.AddLazyAsset("Other/Thing", maker);
    EXPECT_EQ(made, 0); // registering costs nothing
    auto lantern = res.Load<Named>("StoreIcons/Lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->name(), "Lantern");
    // The second load returns the same object from the first, so the maker does not run again.
    EXPECT_EQ(res.Load<Named>("StoreIcons/Lantern"), lantern);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(res.LoadAll<Named>("StoreIcons").size(), 2u);
    EXPECT_EQ(made, 2); // the folder made only what it holds and had not made yet
    // A plain asset put at the path replaces a maker that never ran.
    res.AddAsset("Other/Thing", std::make_shared<Named>());
    // Loading must return the plain asset; had the old maker survived, the count would rise to 3.
    res.Load<Named>("Other/Thing");
    EXPECT_EQ(made, 2);
}
