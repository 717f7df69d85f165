// A scene with helpers that place colliders for the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace engine;

struct World {
    Scene scene;

    SceneObject* Place(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->SetTag(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(position);
        return o;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius, int layer = 0) {
        auto* s = Place(name, position, layer)->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        auto* b = Place(name, position, layer)->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    // Two triangles over [-1, 1]² in the local xz plane, front faces up.
    MeshCollider* Quad(const std::string& name, Vector3 position, int layer = 0) {
        auto* m = Place(name, position, layer)->AddComponent<MeshCollider>();
        m->SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
        return m;
    }
    // A closed cube of side 2 with faces pointing out.
    MeshCollider* CubeMesh(const std::string& name, Vector3 position) {
        auto* m = Place(name, position)->AddComponent<MeshCollider>();
        std::vector<Vector3> v;
        for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
        // Each face a b c d, wound so that Cross(b − a, c − a) points out of the cube.
        const uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        std::vector<uint32_t> idx;
        for (const auto& f : faces) idx.insert(idx.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        m->SetTriangles(v, idx);
        return m;
    }
};

class PhysicsScene : public ::testing::Test, public World {};

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace physics_test
