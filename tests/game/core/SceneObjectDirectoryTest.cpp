// Look-up and caching of well-known scene objects and their components, per scene.
#include <gtest/gtest.h>

#include "core/shared/SceneObjectDirectory.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace TarnwickCore;

namespace {
// Two distinct types on one object show whether the component cache tells types apart under the
// same name.
struct Marker : engine::Component {};
struct OtherMarker : engine::Component {};
} // namespace

TEST(SceneObjectDirectory, CachesFoundObjectsButNotMisses) {
    engine::Scene scene;
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Saves"), nullptr);
    engine::SceneObject* saves = scene.CreateObject("Saves");
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Saves"), saves); // the miss was not remembered

    saves->SetName("Renamed");
    // No object carries this name any more, so a fresh search would find nothing.
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Saves"), saves); // served from the cache

    engine::SceneObject* hidden = scene.CreateObject("Store");
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Store"), nullptr); // only active objects
}

TEST(SceneObjectDirectory, FreedEntryReadsNoneUntilCleared) {
    engine::Scene scene;
    engine::SceneObject* pot = scene.CreateObject("Pot");
    ASSERT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Pot"), pot);
    scene.Destroy(pot);
    // The step lets the destruction take effect before the name is looked up again.
    scene.Step(0.02f);
    engine::SceneObject* newPot = scene.CreateObject("Pot");
    // The entry for "Pot" still exists and reads as null, which blocks a new search although a
    // matching object is there. Code that replaces a well-known object has to clear the directory
    // first.
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Pot"), nullptr); // never refreshed, never dangles
    SceneObjectDirectory::Clear();
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(scene, "Pot"), newPot);
}

TEST(SceneObjectDirectory, ComponentsAreCachedPerNameAndType) {
    engine::Scene scene;
    engine::SceneObject* cam = scene.CreateObject("Camera");
    auto* marker = cam->AddComponent<Marker>();
    // This miss must not be stored, or the component added on the next line would stay hidden.
    EXPECT_EQ(SceneObjectDirectory::GetSceneComponent<OtherMarker>(scene, "Camera"), nullptr);
    auto* other = cam->AddComponent<OtherMarker>();
    EXPECT_EQ(SceneObjectDirectory::GetSceneComponent<Marker>(scene, "Camera"), marker);
    EXPECT_EQ(SceneObjectDirectory::GetSceneComponent<OtherMarker>(scene, "Camera"), other);
    EXPECT_EQ(SceneObjectDirectory::GetSceneComponent<Marker>(scene, "Nothing"), nullptr);

    // With a second Marker in place before the first is destroyed, the null below can only come
    // from the cached entry and not from a failed search.
    cam->AddComponent<Marker>();
    scene.Destroy(marker);
    scene.Step(0.02f);
    EXPECT_EQ(SceneObjectDirectory::GetSceneComponent<Marker>(scene, "Camera"), nullptr);
    // Clears the entries of this scene alone; the next look-up then searches again and finds the
    // second Marker.
    SceneObjectDirectory::Clear(scene);
    EXPECT_NE(SceneObjectDirectory::GetSceneComponent<Marker>(scene, "Camera"), nullptr);
}

TEST(SceneObjectDirectory, EachSceneHasItsOwnCachesAndTearDownDropsThem) {
    engine::Scene a;
    engine::SceneObject* inA = a.CreateObject("UserInput");
    // Each round builds a new scene that may land at the address of the last one. If tear-down
    // left its cache behind, a later round could be handed the freed object of an earlier scene.
    for (int round = 0; round < 3; ++round) {
        engine::Scene b;
        engine::SceneObject* inB = b.CreateObject("UserInput");
        EXPECT_EQ(SceneObjectDirectory::GetSceneObject(b, "UserInput"), inB) << round;
        EXPECT_EQ(SceneObjectDirectory::GetSceneObject(a, "UserInput"), inA);
    }
    // By now the inner scenes are gone and only the outer one still has entries. Its object is
    // found again by a new search.
    SceneObjectDirectory::Clear(); // no stale cache of a freed scene is touched
    EXPECT_EQ(SceneObjectDirectory::GetSceneObject(a, "UserInput"), inA);
}
