// Single-instance registration across frames and scenes, the GameManager look-up, and the cached
// references of the component bases.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "core/shared/BehaviourExtended.h"
#include "core/shared/GameManager.h"
#include "core/shared/QuillBehaviour.h"
#include "core/shared/Singleton.h"
#include "core/logging/Stopwatch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

namespace {
// Checks, in real scenes, how a component type registers its single instance, when that
// registration lapses, and how the component bases cache what they look up. Each test builds a
// scene, adds components and reads the result through Instance() or a cached getter; destruction
// takes effect during scene.Step. Registration, the GameManager look-up and the stopwatch's time
// source are static, so they outlast a test's local variables and a test that replaces one has to
// put it back. LogCapture is made first wherever the log is compared, so that it sees every line
// of the test.
struct Manager : Singleton<Manager> {
    int awakeCalls = 0;
    // This override replaces the base step, so it calls that step itself before counting. The
    // count then shows that the derived part runs even in an instance that is turned away.
    void Awake() override {
        Singleton<Manager>::Awake();
        ++awakeCalls;
    }
};
struct OtherManager : Singleton<OtherManager> {};
struct Probe : BehaviourExtended {};

// Takes the block a freed manager leaves, so the next one cannot be born at the same address and a
// stale registration cannot pass for the new instance.
struct AddressHold {
    // Keeps every block until the holder goes out of scope, so an address once taken stays taken
    // for all later rounds of the same test.
    std::vector<std::unique_ptr<char[]>> blocks;
    // Asks for exactly as many bytes as a Manager needs, which makes the allocator likely to hand
    // back the block just freed. It has to be called after the old manager is gone and before the
    // next one is created.
    void TakeFreedManagerBlock() { blocks.push_back(std::make_unique<char[]>(sizeof(Manager))); }
};
} // namespace

TEST(Singleton, SecondInstanceLogsAndIsRemovedAtEndOfFrame) {
    LogCapture log;
    engine::Scene scene;
    // The object is active, so the component wakes inside AddComponent and the registration can be
    // checked below without a step.
    auto* first = scene.CreateObject("First")->AddComponent<Manager>();
    engine::SceneObject* secondObject = scene.CreateObject("Second");
    auto* second = secondObject->AddComponent<Manager>();
    auto* other = secondObject->AddComponent<OtherManager>(); // a different type is not a rival

    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(OtherManager::Instance(), other);
    // The message names the object that holds the registration, First, and not the object of the
    // rejected newcomer.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"An instance already exists: First"}));
    EXPECT_EQ(DebugTools::sInternalLog(), "An instance already exists: First\n");
    EXPECT_EQ(second->awakeCalls, 1); // the derived creation step still ran

    // One step carries out the removal. Only the surplus component goes: its object and the
    // OtherManager beside it stay.
    scene.Step(0.02f);
    EXPECT_EQ(secondObject->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(secondObject->GetComponent<OtherManager>(), other);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST(Singleton, RegistrationEndsWithTheSceneAndTheNextSceneRegistersFresh) {
    LogCapture log;
    AddressHold hold;
    for (int round = 0; round < 3; ++round) {
        {
            // The scene lives only inside this inner block, so it and its manager are destroyed
            // before the freed block is taken below.
            engine::Scene scene;
            // From the second round on, this fails if the previous scene's manager is still
            // registered.
            EXPECT_EQ(Manager::Instance(), nullptr) << round;
            auto* m = scene.CreateObject("Managers")->AddComponent<Manager>();
            EXPECT_EQ(Manager::Instance(), m);
            scene.Step(0.02f);
        }
        hold.TakeFreedManagerBlock();
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
    // A registration left over from an earlier round would have logged that an instance already
    // exists.
    EXPECT_TRUE(log.lines.empty());
}

TEST(Singleton, DestroyedInstanceCountsAsAbsent) {
    LogCapture log;
    engine::Scene scene;
    engine::SceneObject* old = scene.CreateObject("Old");
    old->AddComponent<Manager>();
    scene.Destroy(old);
    // Destroy only marks the object; the step frees it, and only then is there a block for the
    // holder to take.
    scene.Step(0.02f);
    AddressHold hold;
    hold.TakeFreedManagerBlock();
    auto* replacement = scene.CreateObject("New")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), replacement);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Singleton, InactiveObjectRegistersWhenFirstActivated) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Sleeping");
    o->SetActive(false);
    // Adding a component to an inactive object does not wake it, so nothing is registered until
    // SetActive(true), which registers at once without a step.
    auto* m = o->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    o->SetActive(true);
    EXPECT_EQ(Manager::Instance(), m);
}

namespace {
// The look-up is installed as a plain function and cannot capture locals, so it reports through
// these globals. A test must reset the counter before using it.
int gLookups = 0;
engine::Scene* gLookupScene = nullptr;
// Returns an empty reference each time, so every call is a miss, and records the scene it was
// asked about.
engine::Weak<Verdane::UIStateManager> CountingLookup(engine::Scene& scene) {
    ++gLookups;
    gLookupScene = &scene;
    return {};
}
} // namespace

TEST(GameManager, AsksTheInstalledLookupWhileNothingIsCached) {
    engine::Scene scene;
    auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), gm);
    // The look-up is shared by the whole process, so the test keeps the installed one and restores
    // it as its last step.
    const auto previous = GameManager::GetUIStateManagerLookup();
    // With no look-up installed the getter must give null instead of calling through a null
    // pointer.
    GameManager::SetUIStateManagerLookup(nullptr);
    EXPECT_EQ(gm->oUIStateManager(), nullptr);

    gLookups = 0;
    GameManager::SetUIStateManagerLookup(&CountingLookup);
    EXPECT_EQ(gm->oUIStateManager(), nullptr);
    EXPECT_EQ(gm->oUIStateManager(), nullptr);
    EXPECT_EQ(gLookups, 2); // a miss is not cached
    EXPECT_EQ(gLookupScene, &scene);
    GameManager::SetUIStateManagerLookup(previous);
}

TEST(BehaviourExtended, MainCameraIsCachedAndFetchedAgainOnceDestroyed) {
    engine::Scene scene;
    auto* probe = scene.CreateObject("Probe")->AddComponent<Probe>();
    // This miss must not be remembered, or the camera added below would not be found.
    EXPECT_EQ(probe->oMainCamera(), nullptr);

    engine::SceneObject* firstObject = scene.CreateObject("Cam1");
    firstObject->SetTag("MainCamera");
    auto* first = firstObject->AddComponent<engine::Camera>();
    EXPECT_EQ(probe->oMainCamera(), first);

    engine::SceneObject* secondObject = scene.CreateObject("Cam2");
    secondObject->SetTag("MainCamera");
    auto* second = secondObject->AddComponent<engine::Camera>();
    // The cache asks only whether the camera still exists, so disabling it while a second tagged
    // camera stands ready does not change the answer.
    first->SetEnabled(false);
    EXPECT_EQ(probe->oMainCamera(), first); // still alive, so still the cached one

    scene.Destroy(firstObject);
    scene.Step(0.02f);
    EXPECT_EQ(probe->oMainCamera(), second);
}

TEST(BehaviourExtended, RendererIsTheFirstOnTheObjectAndRefetchedWhenRemoved) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Leaf");
    auto* probe = o->AddComponent<Probe>();
    EXPECT_EQ(probe->oRenderer(), nullptr);
    auto* r1 = o->AddComponent<engine::Renderer>();
    auto* r2 = o->AddComponent<engine::Renderer>();
    EXPECT_EQ(probe->oRenderer(), r1);
    // Destroys the one component and not the object, so the probe and r2 live on and the next call
    // finds r2.
    scene.Destroy(r1);
    scene.Step(0.02f);
    EXPECT_EQ(probe->oRenderer(), r2);
    EXPECT_EQ(probe->tTransform(), o->transform());
}

TEST(BehaviourExtended, PositionSettersReplaceOnlyTheNamedWorldAxes) {
    engine::Scene scene;
    engine::SceneObject* parent = scene.CreateObject("Parent");
    parent->transform()->SetPosition({10, 20, 30});
    engine::SceneObject* child = scene.CreateObject("Child", parent->transform());
    // The parent is neither turned nor scaled, so the child's world position is the plain sum (11,
    // 22, 33).
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* probe = child->AddComponent<Probe>();

    // Leaves the world z at 33, which the next call then replaces with 5.
    probe->SetPosXAndY(-1, -2);
    probe->SetPosZ(5);
    const engine::Vector3 p = child->transform()->position();
    EXPECT_FLOAT_EQ(p.x, -1);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, 5);
    probe->SetPosY(7);
    EXPECT_FLOAT_EQ(child->transform()->position().x, -1);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 7);
    // World z is 5 and the parent's is 30, so the local value is 5 - 30 = -25. A setter that wrote
    // local axes would leave 5 here.
    EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -25); // world, not local
}

TEST(BehaviourExtended, DebugTimerWritesTheTimeSpanToThePlatformLog) {
    LogCapture log;
    int64_t now = 0;
    // The stopwatch now reads this variable, so the test sets the time exactly instead of waiting.
    Stopwatch::SetTimeSource([&] { return now; });
    engine::Scene scene;
    auto* probe = scene.CreateObject("Probe")->AddComponent<Probe>();
    probe->DebugTimerStart();
    // The count is in nanoseconds: 1,250,000,000 is 1.25 s, written to the log with seven decimals
    // as 00:00:01.2500000.
    now = 1'250'000'000;
    EXPECT_EQ(probe->DebugTimerElapsed().count(), 1'250'000'000);
    probe->DebugTimerStop("Load tree");
    now = 9'000'000'000;
    EXPECT_EQ(probe->DebugTimerElapsed().count(), 1'250'000'000); // stopped
    // The installed function refers to the local variable now, so it must be taken out before the
    // test returns.
    Stopwatch::SetTimeSource(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Load tree: 00:00:01.2500000"}));
    EXPECT_EQ(DebugTools::sInternalLog(), ""); // straight to the platform log
}

TEST(QuillBehaviour, TransformRefIsTheOwnTransform) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Q");
    EXPECT_EQ(o->AddComponent<QuillBehaviour>()->TransformRef(), o->transform());
}
