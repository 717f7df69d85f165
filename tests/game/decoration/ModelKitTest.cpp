// The modelling kit's closed parts must wind outwards: a face wound the other way is culled by the
// renderer and leaves a hole in the model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "decoration/models/IconRenderer.h"
#include "decoration/models/ModelKit.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

using namespace Verdane::Models;
using engine::Color;
using engine::Vector3;

namespace {

// Positive for a closed surface wound outwards (counter-clockwise seen from outside).
double SignedVolume(const engine::Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of this
    // triple product. Over a closed surface the parts outside the shape cancel, so the shape may
    // lie anywhere.
    double v = 0;
    const auto& p = m.vertices();
    const auto& t = m.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        v += Vector3::Dot(p[t[i]], Vector3::Cross(p[t[i + 1]], p[t[i + 2]]));
    return v / 6.0;
}

struct PartCase {
    const char* name;
    std::function<void(ModelKit&)> add;
    double volume; // of the ideal shape
    // This is a fraction of the volume, not an absolute amount: 0.12 allows twelve percent either
    // way.
    double tolerance;
};

} // namespace

TEST(ModelKit, ClosedPartsWindOutwardsWithTheirVolume) {
    const float pi = engine::Mathf::PI;
    const PartCase cases[] = {
        {"box",
         [](ModelKit& k) {
             // The turn and the offset must not change the volume, which stays 2 × 4 × 6 = 48.
             k.Box({3, 1, -2}, {2, 4, 6}, Color::white(), engine::Quaternion::Euler(10, 30, 0));
         },
         48.0, 0.001},
        {"tapered box",
         [](ModelKit& k) {
             // One end shrinks from 2 × 2 to 1 × 1 over a height of 2, so the volume is 2 / 3 × (4
             // + 1 + 2) = 14 / 3, the same as 8 × 7 / 12.
             k.Box({0, 1, 0}, {2, 2, 2}, Color::white(), {}, 0.5f);
         },
         8.0 * 7.0 / 12.0, 0.001},
        {"lathe cylinder",
         [](ModelKit& k) {
             k.Lathe({{0, 0}, {2, 0}, {2, 3}, {0, 3}}, 64, Color::white());
         },
         pi * 4 * 3, 0.01},
        {"bent tube",
         [](ModelKit& k) {
             // The path is 4 long, then the length of (3, 2, 1), which is the square root of 14.
             // The wide tolerance leaves room for what the bend and the flat sides change.
             k.Tube({{0, 0, 0}, {0, 4, 0}, {3, 6, 1}}, {0.5f}, 24, Color::white());
         },
         pi * 0.25 * (4.0 + std::sqrt(14.0)), 0.12},
        {"loft",
         [](ModelKit& k) {
             k.Loft({Ring({0, 0, 0}, Vector3::right(), Vector3::forward(), 1, 32),
                     Ring({0, 2, 0}, Vector3::right(), Vector3::forward(), 1, 32)},
                    Color::white());
         },
         pi * 2, 0.02},
        {"rock",
         [](ModelKit& k) {
             k.Rock({0, 2, 0}, {2, 2, 2}, 7, 0.0f, Color::white(), Color::clear(), 2.0f, 3);
         },
         4.0 / 3.0 * pi * 8, 0.03},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelKit kit;
        c.add(kit);
        auto mesh = kit.Finish(0.0f, 1)[0];
        ASSERT_NE(mesh, nullptr);
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.tolerance);
    }
}

TEST(IconRenderer, OffCentreModelIsCentredAndNothingGivesAClearImage) {
    IconSettings s;
    s.size = 64;
    s.supersample = 1;
    IconRenderer renderer(s);
    auto clear = renderer.Render({});
    ASSERT_EQ(clear->width(), 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(clear->GetPixel(x, y).a, 0);
    ModelKit kit;
    // The box stands far from the origin, so it can land in the middle of the image only if the
    // renderer frames the model itself.
    kit.Box({40, 3, -25}, {4, 6, 4}, Color::white());
    auto mesh = kit.Finish(0.0f, 1)[0];
    auto icon = renderer.Render({{mesh.get(), false}});
    double n = 0, sx = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (icon->GetPixel(x, y).a == 255)
                n += 1, sx += x;
    // An average over a few stray pixels would prove nothing, and the count must not be zero for
    // the division below.
    ASSERT_GT(n, 400);
    EXPECT_NEAR(sx / n, 32, 4);
}
