// Mesh bookkeeping, material properties and the procedural shapes.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

#include <filesystem>

#include <unistd.h>

using namespace engine;

TEST(Mesh, EveryChangeMovesTheVersionAndBoundsFollowVertices) {
    Mesh m;
    uint64_t v0 = m.version();
    m.SetVertices({{-1, 0, 0}, {3, 2, 0}, {0, -4, 5}});
    EXPECT_GT(m.version(), v0);
    // The bounds are taken per axis over all three vertices: x from -1 to 3, y from -4 to 2, z
    // from 0 to 5. Neither corner is itself a vertex.
    EXPECT_EQ(m.bounds().min(), Vector3(-1, -4, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 2, 5));

    uint64_t v1 = m.version();
    // EditVertices gives direct access to the stored vertices. The write is followed by
    // MarkModified, and after the pair both the version and the bounds must have moved.
    m.EditVertices()[0] = {-10, 0, 0};
    m.MarkModified();
    EXPECT_GT(m.version(), v1);
    EXPECT_FLOAT_EQ(m.bounds().min().x, -10.0f);
}

TEST(Mesh, TrianglesPastTheVerticesAreDroppedNotKept) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // With three vertices the highest valid index is 2. Of the eight indices, 0 1 2 is kept, 0 1 7
    // is dropped whole, and the leftover 2 1 makes no triangle.
    m.SetTriangles({0, 1, 2, 0, 1, 7, 2, 1}); // second triangle is bad, the tail is partial
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    // Shrinking the vertex list invalidates the triangle that used the lost vertex.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    // Index 2 no longer exists with two vertices, so SetVertices has to check the stored triangles
    // again, not just SetTriangles.
    EXPECT_TRUE(m.triangles().empty());
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    m.RecalculateNormals();
    // The edges from vertex 0 are (1,0,0) and (0,1,0), and their cross product is (0,0,1). Listing
    // the triangle as 0 2 1 would turn the normals to -z.
    for (const Vector3& n : m.normals()) EXPECT_NEAR(n.z, 1.0f, 1e-6f);
}

TEST(Material, PropertiesByNameWithKindsAndFallbacks) {
    Material m("Verdane/Soil");
    EXPECT_FALSE(m.HasProperty("_SoilWetness"));
    // A name that was never set yields the caller's fallback, here 0.25.
    EXPECT_FLOAT_EQ(m.GetFloat("_SoilWetness", 0.25f), 0.25f);
    m.SetFloat("_SoilWetness", 0.75f);
    m.SetInt("_Selected", 1);
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetVector("_WaterPosition", {1, 2, 3, 0});
    EXPECT_TRUE(m.HasProperty("_SoilWetness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_SoilWetness"), 0.75f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Selected"), 1.0f); // ints read as floats
    EXPECT_EQ(m.GetInt("_SoilWetness"), 0);         // and floats as truncated ints
    EXPECT_EQ(m.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m.GetVector("_WaterPosition").y, 2.0f);
    // _SoilWetness exists but holds a float. Numbers convert between int and float, whereas a
    // colour is not made out of a number.
    EXPECT_EQ(m.GetColor("_SoilWetness", Color::red()), Color::red()); // wrong kind: fallback
    uint64_t v = m.version();
    m.SetFloat("_SoilWetness", 0.5f);
    EXPECT_GT(m.version(), v);
    // The four names are _SoilWetness, _Selected, _Color and _WaterPosition; the second SetFloat
    // changes the value and the version, not the count.
    EXPECT_EQ(m.properties().size(), 4u); // set again, not added again
}

TEST(Material, CloneIsIndependentAndShadersPickTheirQueue) {
    Material m(Shaders::Lit);
    m.SetFloat("_Dryness", 0.2f);
    auto c = m.Clone();
    // Written to the copy after cloning: shared property storage would show 0.9 in the original as
    // well.
    c->SetFloat("_Dryness", 0.9f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Dryness"), 0.2f);
    EXPECT_EQ(c->shader(), Shaders::Lit);

    // Queue and transparency are checked apart because one does not follow from the other:
    // ContactShadow blends but sits in the Decal queue, and UI is in Overlay without counting as
    // transparent. An unknown shader name falls back to opaque Geometry.
    struct Case { const char* shader; int queue; bool transparent; };
    for (Case k : {Case{Shaders::Lit, RenderQueue::Geometry, false}, Case{Shaders::Background, RenderQueue::Background, false},
                   Case{Shaders::Water, RenderQueue::Transparent, true}, Case{Shaders::ContactShadow, RenderQueue::Decal, true},
                   Case{Shaders::UI, RenderQueue::Overlay, false}, Case{"Unknown/Shader", RenderQueue::Geometry, false}}) {
        Material x(k.shader);
        EXPECT_EQ(x.renderQueue(), k.queue) << k.shader;
        EXPECT_EQ(x.transparent(), k.transparent) << k.shader;
    }
}

// Every triangle of a closed procedural shape must face the way its normals say, or back-face
// culling eats the pot.
static void ExpectWindingMatchesNormals(const Mesh& m) {
    // Without this an empty mesh would pass, as the loop below would check nothing. The assertion
    // only leaves this helper, not the calling test.
    ASSERT_FALSE(m.triangles().empty());
    const auto& v = m.vertices();
    const auto& n = m.normals();
    for (size_t i = 0; i < m.triangles().size(); i += 3) {
        uint32_t a = m.triangles()[i], b = m.triangles()[i + 1], c = m.triangles()[i + 2];
        // The cross product points to the side from which the corners run counter-clockwise. Only
        // the sign of the dot product matters, so the three normals are summed without dividing.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // A triangle with next to no area has no usable direction. Such slivers can arise where a
        // shape closes on its axis, as at the pot's first point with radius 0.
        if (face.SqrMagnitude() < 1e-10f) continue;
        EXPECT_GT(Vector3::Dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, ShapesWindOutwardWithTheirNormals) {
    // Points are radius and height: from the centre of the base out to 8, up the wall to the rim
    // at height 7, then back inside and down to 5. The outline turns back on itself, so outer and
    // inner walls are both covered.
    std::vector<Vector2> pot = {{0, 0}, {8, 0}, {10, 6}, {11, 7}, {9.5f, 7}, {9, 5}};
    for (bool flat : {false, true}) {
        LatheOptions o;
        o.flatShading = flat;
        o.segments = 12;
        ExpectWindingMatchesNormals(*MeshBuilder::Lathe(pot, o));
    }
    ExpectWindingMatchesNormals(*MeshBuilder::Sphere(3, 8, 12));
    ExpectWindingMatchesNormals(*MeshBuilder::Sphere(3, 8, 12, true));
    ExpectWindingMatchesNormals(*MeshBuilder::Quad(2, 1));
    ExpectWindingMatchesNormals(*MeshBuilder::Disc(2, 16, Color::black(), Color::clear(), 3));
}

TEST(MeshBuilder, LatheReachesTheProfileRadiiAndDiscFadesToTheRim) {
    // The widest point, radius 5, is also the highest, 4, so the upper bounds in x and y must
    // reach exactly these values.
    auto m = MeshBuilder::Lathe({{2, 0}, {5, 4}}, {});
    EXPECT_NEAR(m->bounds().max().x, 5.0f, 1e-4f);
    EXPECT_NEAR(m->bounds().max().y, 4.0f, 1e-4f);
    auto d = MeshBuilder::Disc(1, 8, {0, 0, 0, 0.5f}, {0, 0, 0, 0}, 2);
    // An alpha of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128. The first vertex carries the
    // inner colour and the last one the outer.
    EXPECT_EQ(d->colors().front().a, 128);
    EXPECT_EQ(d->colors().back().a, 0);
}

TEST(PngFile, RoundTripKeepsPixelsAndRowOrder) {
    // The width and height differ and the two marked pixels sit in opposite corners with different
    // colours, so flipped rows or mirrored columns would not go unnoticed. The alpha of 128 checks
    // that transparency survives.
    Texture t(3, 2, {0, 0, 0, 255});
    t.SetPixel(0, 0, {255, 0, 0, 255});   // bottom left
    t.SetPixel(2, 1, {0, 255, 0, 128});   // top right
    // The test creates neither the folder named after the process nor "sub", so Write has to make
    // the missing parents itself.
    auto path = std::filesystem::temp_directory_path() / ("verdane_png_test_" + std::to_string(::getpid())) / "sub" / "t.png";
    ASSERT_TRUE(PngFile::Write(path.string(), t));
    Texture back;
    ASSERT_TRUE(PngFile::Read(path.string(), back));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(back.GetPixel(2, 1), Color32(0, 255, 0, 128));
    // Two levels up from the file is the folder named after the process, so "sub" goes with it.
    std::filesystem::remove_all(path.parent_path().parent_path());
    EXPECT_FALSE(PngFile::Read("/nonexistent/x.png", back));
}
