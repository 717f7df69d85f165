/*
 * Checks raycasts, sphere overlaps and collider bookkeeping through the static Physics queries.
 * Each fixture test places colliders in its own fresh scene with the helpers that PhysicsScene
 * inherits, queries them, mostly along one shared ray down +z, and compares the tags of what was
 * met. The helpers give an object its name as its tag, so one list comparison checks both which
 * colliders were found and in which order. The last test builds its scene by hand, because it has
 * to destroy it at a chosen moment.
 */
#include <memory>

#include "PhysicsTestScene.h"
#include "engine/render/Mesh.h"

using namespace physics_test;

namespace {

// Nothing is sorted or made unique here, so a wrong order or a collider reported twice makes the
// comparison fail.
std::vector<std::string> Tags(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.gameObject()->tag());
    return out;
}

std::vector<std::string> Tags(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->tag());
    return out;
}

// Starts at the origin with a unit direction, so on the z axis a hit distance equals the z of the
// surface met.
const Ray kForward({0, 0, 0}, {0, 0, 1});

// Appending rather than "S" + to_string(i), which trips a false GCC 12 -Wrestrict warning.
std::string Numbered(int i) {
    std::string s = "S";
    s += std::to_string(i);
    return s;
}

} // namespace

TEST_F(PhysicsScene, LayerMaskPicksLayers) {
    Sphere("Near", {0, 0, 5}, 1, 3);
    Sphere("Far", {0, 0, 10}, 1, 8);
    Sphere("Top", {0, 0, 15}, 1, 31);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit));
    EXPECT_EQ(hit.gameObject()->tag(), "Near");
    // Near sits on layer 3, outside this mask, so the ray passes through it and Far at z = 10 wins
    // over Top at z = 15.
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit, Mathf::Infinity, Physics::LayerBit(8) | Physics::LayerBit(31)));
    EXPECT_EQ(hit.gameObject()->tag(), "Far");
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit, Mathf::Infinity, Physics::LayerBit(31)));
    EXPECT_EQ(hit.gameObject()->tag(), "Top");
    // A zero mask selects no layer, and the next call selects every layer but the three in use;
    // both must miss although three spheres lie on the ray.
    EXPECT_FALSE(Physics::Raycast(scene, kForward, Mathf::Infinity, 0));
    EXPECT_FALSE(Physics::Raycast(scene, kForward, Mathf::Infinity, ~(Physics::LayerBit(3) | Physics::LayerBit(8) |
                                                                      Physics::LayerBit(31))));
    // The sphere covers z from 4 to 16 and so touches all three; only the mask leaves Far out.
    EXPECT_EQ(Tags(Physics::OverlapSphere(scene, {0, 0, 10}, 6, Physics::LayerBit(3) | Physics::LayerBit(31))),
              (std::vector<std::string>{"Near", "Top"}));
}

TEST_F(PhysicsScene, RaycastAllIsNearestFirstWithOneHitPerCollider) {
    // Placed out of distance order on purpose: results in order of placement would read C, A, D,
    // B.
    Box("C", {0, 0, 30}, {2, 2, 2});
    Sphere("A", {0, 0, 10}, 1);
    Quad("D", {0, 0, 40})->transform()->SetEulerAngles({-90, 0, 0}); // faces -z, towards the ray
    Sphere("B", {0, 0, 20}, 1);
    // Five units off the axis with radius 1, so the ray must miss it.
    Sphere("Beside", {5, 0, 15}, 1);
    std::vector<RaycastHit> hits = Physics::RaycastAll(scene, kForward);
    EXPECT_EQ(Tags(hits), (std::vector<std::string>{"A", "B", "C", "D"}));
    // An assertion that stops the test, since the lines below index the first four hits.
    ASSERT_EQ(hits.size(), 4u);
    // Distances are to the near surface: 10 − 1, 20 − 1, then 30 minus the box's half size of 1,
    // and the flat quad at exactly 40. The far sides of the closed shapes add no hits.
    EXPECT_FLOAT_EQ(hits[0].distance, 9);
    EXPECT_FLOAT_EQ(hits[1].distance, 19);
    EXPECT_FLOAT_EQ(hits[2].distance, 29);
    EXPECT_FLOAT_EQ(hits[3].distance, 40);
    // A range of 25 falls between B at 19 and C at 29. A negative range meets nothing rather than
    // counting as unlimited.
    EXPECT_EQ(Tags(Physics::RaycastAll(scene, kForward, 25)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Physics::RaycastAll(scene, kForward, -1).empty());
}

TEST_F(PhysicsScene, EqualDistancesKeepEnablingOrder) {
    // The sphere's radius and the box's half size are both 1, so both surfaces are met at z = 9
    // and only the tie rule decides the order.
    Sphere("First", {0, 0, 10}, 1);
    Box("Second", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit));
    EXPECT_EQ(hit.gameObject()->tag(), "First");
    EXPECT_EQ(Tags(Physics::RaycastAll(scene, kForward)), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(PhysicsScene, TriggersAreMetUnlessIgnored) {
    // The trigger is the nearer of the two, so the default query must return it, and only ignoring
    // triggers lets the ray reach Solid.
    Sphere("Trigger", {0, 0, 5}, 1)->isTrigger = true;
    Sphere("Solid", {0, 0, 10}, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit));
    EXPECT_EQ(hit.gameObject()->tag(), "Trigger");
    ASSERT_TRUE(Physics::Raycast(scene, kForward, hit, Mathf::Infinity, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject()->tag(), "Solid");
    EXPECT_EQ(Physics::OverlapSphere(scene, {0, 0, 5}, 0.5f, Physics::AllLayers, QueryTriggers::Ignore).size(), 0u);
}

TEST_F(PhysicsScene, OverlapSphereAgainstEachShape) {
    Box("Box", {0, 0, 0}, {2, 2, 2})->transform()->SetEulerAngles({0, 45, 0}); // corner at x = √2
    Quad("Quad", {10, 3, 0});                                                     // y = 3, |x−10|,|z| ≤ 1
    Sphere("Ball", {20, 0, 0}, 2);
    auto* plane = Place("Plane", {0, -50, 0})->AddComponent<PlaneCollider>();
    (void)plane;
    // Expected tags are in the order of placement above. Touching counts as overlap: Ball ends at
    // x = 22, so a radius of 1 from x = 23 just reaches it and from 23.01 does not; from y = −45 a
    // radius of 5 just reaches the plane at −50.
    struct Case {
        Vector3 center;
        float radius;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{2.5f, 0, 0}, 1.0f, {}},              // 1.0858 from the box corner
        {{2.5f, 0, 0}, 1.1f, {"Box"}},
        {{0, 0, 0}, 0.1f, {"Box"}},            // wholly inside the box
        {{10, 4, 0}, 1.0f, {"Quad"}},          // touching the quad's face
        {{10, 4, 0}, 0.99f, {}},
        {{12, 4, 0}, 1.5f, {"Quad"}},          // √2 from the quad's edge
        {{12, 4, 0}, 1.4f, {}},
        {{10, 3, 0}, 0.0f, {"Quad"}},          // a point on the surface
        {{23, 0, 0}, 1.0f, {"Ball"}},
        {{23.01f, 0, 0}, 1.0f, {}},
        {{5, -45, 5}, 5.0f, {"Plane"}},
        {{5, -44.9f, 5}, 5.0f, {}},
        {{0, 0, 0}, 100.0f, {"Box", "Quad", "Ball", "Plane"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tags(Physics::OverlapSphere(scene, c.center, c.radius)), c.expected)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
    // The centre lies inside the box, so only the negative radius can make this empty.
    EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 0, 0}, -1.0f).empty());
}

TEST_F(PhysicsScene, OverlapSphereOnATurnedScaledMesh) {
    MeshCollider* m = Quad("Quad", {0, 0, 0});
    // Scale applies before the turn: the quad becomes ±4 by ±1 in its own x and z, then the turn
    // lays the long side along z. In the other order it would stay long in x.
    m->transform()->SetLocalScale({4, 1, 1});
    m->transform()->SetEulerAngles({0, 90, 0}); // the long side now runs along z
    // The point is 0.5 above the surface, within the ±4 along z, so a radius of 0.6 reaches. Along
    // x the quad ends at 1, which leaves the second sphere 2.5 short.
    EXPECT_EQ(Physics::OverlapSphere(scene, {0, 0.5f, 3.5f}, 0.6f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere(scene, {3.5f, 0.5f, 0}, 0.6f).size(), 0u);
    // The edge is at z = 4, so the gap is 0.9; without the scale it would be 3.9 and the sphere
    // would miss.
    EXPECT_EQ(Physics::OverlapSphere(scene, {0, 0, 4.9f}, 1.0f).size(), 1u);
}

TEST_F(PhysicsScene, DisabledAndInactiveCollidersAreNotMet) {
    SphereCollider* s = Sphere("S", {0, 0, 10}, 1);
    s->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(scene, kForward));
    EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 0, 10}, 1).empty());
    s->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(scene, kForward));

    SceneObject* parent = Place("Parent", {0, 0, 0});
    s->transform()->SetParent(parent->transform());
    // The collider itself stays enabled; an inactive parent alone must take it out of the queries.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(scene, kForward));
    EXPECT_TRUE(Physics::RaycastAll(scene, kForward).empty());
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(scene, kForward));
    // Leaving and returning twice must register the collider once, not once for each return.
    EXPECT_EQ(scene.Service<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(PhysicsScene, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
    SphereCollider* a = Sphere("A", {0, 0, 10}, 1);
    Sphere("B", {0, 0, 20}, 1);
    scene.BeginFrame(0.02f);
    scene.Destroy(a->gameObject());
    // Destruction is deferred: until the frame ends the object still reads as alive.
    EXPECT_EQ(Tags(Physics::RaycastAll(scene, kForward)), (std::vector<std::string>{"A", "B"}));
    scene.EndFrame();
    EXPECT_EQ(Tags(Physics::RaycastAll(scene, kForward)), (std::vector<std::string>{"B"}));

    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    // Destroys the component only, not its object. Left in place, the box would be the nearest hit
    // and come first.
    scene.Destroy(box);
    scene.Step(0.02f);
    EXPECT_EQ(Tags(Physics::RaycastAll(scene, kForward)), (std::vector<std::string>{"B"}));
}

TEST_F(PhysicsScene, ManyCollidersComeAndGoInOrder) {
    std::vector<SphereCollider*> spheres;
    // Centres are 3 apart with radius 1, so the spheres never overlap and each has its own
    // distance: 9, 12, up to 126.
    for (int i = 0; i < 40; ++i) spheres.push_back(Sphere(Numbered(i), {0, 0, 10.0f + i * 3}, 1));
    // Takes out every second collider, which leaves S1, S3, up to S39. With Late that makes 21.
    for (int i = 0; i < 40; i += 2) scene.DestroyImmediate(spheres[i]->gameObject());
    Sphere("Late", {0, 0, 5}, 1);
    std::vector<RaycastHit> hits = Physics::RaycastAll(scene, kForward);
    ASSERT_EQ(hits.size(), 21u);
    EXPECT_EQ(hits[0].gameObject()->tag(), "Late");
    // Late holds index 0, so hit i is sphere 2i − 1: hit 1 is S1 and hit 20 is S39.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i].gameObject()->tag(), Numbered(static_cast<int>(2 * i - 1)));
    EXPECT_EQ(scene.Service<PhysicsWorld>().colliderCount(), 21u);
}

TEST_F(PhysicsScene, RenderMeshCollisionDataIsSharedAndFollowsEdits) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* a = Place("A", {0, 0, 0})->AddComponent<MeshCollider>();
    auto* b = Place("B", {0, 0, 10})->AddComponent<MeshCollider>();
    a->SetSharedMesh(mesh);
    b->SetSharedMesh(mesh);
    ASSERT_NE(a->collisionMesh(), nullptr);
    // The same pointer for both: colliders that share a render mesh share one set of collision
    // data.
    EXPECT_EQ(a->collisionMesh(), b->collisionMesh());
    const CollisionMesh* before = a->collisionMesh();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Ray({0.5f, 5, 0.5f}, {0, -1, 0}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 5);

    // Only the mesh is edited and neither collider is told. The next ray must already meet the
    // surface at y = 2, which is 5 − 2 = 3 away.
    mesh->SetVertices({{-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 2, -1}});
    ASSERT_TRUE(Physics::Raycast(scene, Ray({0.5f, 5, 0.5f}, {0, -1, 0}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 3);
    // The old pointer is only compared, never followed, as its data may be gone by now.
    EXPECT_NE(a->collisionMesh(), before);
    EXPECT_EQ(a->collisionMesh(), b->collisionMesh());
}

TEST(PhysicsWorldLifetime, SceneTearDownWithCollidersIsClean) {
    auto scene = std::make_unique<Scene>();
    SceneObject* o = scene->CreateObject("A");
    o->AddComponent<SphereCollider>();
    // A mesh collider that was given no mesh still counts as a member of the world.
    o->AddComponent<MeshCollider>();
    scene->CreateObject("Child", o->transform())->AddComponent<BoxCollider>();
    EXPECT_EQ(scene->Service<PhysicsWorld>().colliderCount(), 3u);
    scene.reset(); // colliders leave the world before it goes
}
