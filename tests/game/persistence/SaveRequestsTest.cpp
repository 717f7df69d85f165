// Save requests from any module reach the tree saver of their scene while it lives, and only it.
#include "core/files/SaveRequests.h"

#include "PersistenceFixture.h"
#include "persistence/SaveLoadTree.h"

using namespace Verdane;

namespace {

TEST(SaveRequests, ReachTheLivingSaverOnlyAndADuplicateLeavesItHooked) {
    persistence_test::World world;
    TarnwickCore::SaveRequests& requests = world.scene.Service<TarnwickCore::SaveRequests>();
    requests.RequestSaveOfLastSlot(); // nobody answers yet: dropped
    EXPECT_EQ(requests.SaveNewTree(), "");
    EXPECT_FALSE(requests.HasHandler());

    SaveLoadTree* saver = world.scene.CreateObject("SaveLoad")->AddComponent<SaveLoadTree>();
    SaveLoadTree* duplicate = world.scene.CreateObject("SaveLoad2")->AddComponent<SaveLoadTree>();
    world.scene.BeginFrame(0.02f);
    world.scene.EndFrame(); // the duplicate is gone now
    EXPECT_EQ(SaveLoadTree::Instance(), saver);
    (void)duplicate;
    requests.RequestSaveOfLastSlot();
    EXPECT_TRUE(saver->bQueuedSave) << "the duplicate going did not unhook the saver";

    world.scene.Destroy(saver->gameObject());
    world.scene.BeginFrame(0.02f);
    world.scene.EndFrame();
    EXPECT_FALSE(requests.HasHandler()) << "a freed saver must not be reached";

    SaveLoadTree* next = world.scene.CreateObject("SaveLoad3")->AddComponent<SaveLoadTree>();
    requests.RequestSaveOfLastSlot();
    EXPECT_TRUE(next->bQueuedSave);
}

} // namespace
