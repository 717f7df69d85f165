/*
 * Draws a leaf picture procedurally into an RGBA texture. The chosen pattern first fills a list of
 * stems, blades and spots in a unit square, using the seeded generator; the pixel loop then tests
 * each pixel centre against all of those shapes and stores a near-grey brightness with an alpha of
 * 0 or 255. Since the random draws are finished before the first pixel, the size changes the
 * resolution but not the drawing. A negative brightness means "nothing here" throughout.
 */
#include "simulation/LeafTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Verdane {

using engine::Vector2;

namespace {

constexpr float kPi = engine::Mathf::PI;

// One leaf blade: from base along dir for len, half-width wid at its widest.
struct Blade {
    Vector2 base;
    // Must have unit length, because BladeAt measures along and across the blade by projecting
    // onto it; Dir supplies such vectors.
    Vector2 dir;
    float len = 0.3f;
    float wid = 0.1f;
    float lobes = 0.0f; // oak-like lobing along the edge
    float teeth = 0.0f; // fine serration
    float widest = 0.4f; // where along the blade it is widest (0 base, 1 tip)
    float shade = 1.0f;
};

// A disc of colour (flower centres, petals).
struct Spot {
    Vector2 centre;
    float radius = 0.05f;
    float shade = 1.0f;
};

// A stem line from a to b.
struct Stem {
    Vector2 a, b;
    // Distance from the centre line to the edge, so the drawn line is twice as thick.
    float width = 0.008f;
};

// The shapes of one picture. Spots cover blades and blades cover stems, and within blades and
// spots the later entry wins, so the order of adding decides what overlaps what.
struct Picture {
    std::vector<Blade> blades;
    std::vector<Spot> spots;
    std::vector<Stem> stems;
};

// Angles are in radians from +x, so kPi × 0.5 points towards y = 1, the way most patterns grow.
Vector2 Dir(float angle) { return {std::cos(angle), std::sin(angle)}; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Brightness of the blade at p, or a negative value outside it.
float BladeAt(const Blade& b, Vector2 p) {
    const Vector2 d{p.x - b.base.x, p.y - b.base.y};
    // Share of the way from base to tip. Both ends are excluded, since the outline has no width
    // there.
    const float s = Dot(d, b.dir) / b.len;
    if (s <= 0.0f || s >= 1.0f) return -1.0f;
    const float across = Dot(d, {-b.dir.y, b.dir.x});
    // An egg-shaped outline: rounded near the widest point, tapering to a point at the tip.
    const float k = s < b.widest ? std::sin(0.5f * kPi * s / b.widest) : std::cos(0.5f * kPi * (s - b.widest) / (1.0f - b.widest));
    // Both curves reach 1 at the widest point, so the halves join smoothly. With widest 0.4, s =
    // 0.2 gives sin(45°) = 0.71 and a half-width of 0.76 wid. The max keeps a tiny negative cosine
    // near the tip from turning pow into NaN.
    float half = b.wid * std::pow(std::max(k, 0.0f), 0.8f);
    // Lobing cuts the outline in to as little as 68% of its width and the teeth to 90%; both can
    // apply at once.
    if (b.lobes > 0.0f) half *= 0.68f + 0.32f * std::abs(std::sin(s * kPi * b.lobes));
    if (b.teeth > 0.0f) half *= 0.9f + 0.1f * std::abs(std::sin(s * kPi * b.teeth));
    // 0 on the midrib and 1 on the outline, so the midrib and rim bands below narrow along with
    // the blade. The floor avoids dividing by zero where the blade has almost no width.
    const float edge = std::abs(across) / std::max(half, 1e-4f);
    if (edge >= 1.0f) return -1.0f;
    // The half to the right of the blade's direction comes out at 0.964 of the other, a slight
    // fold along the midrib.
    float shade = b.shade * (0.88f + 0.12f * (across > 0.0f ? 1.0f : 0.7f));
    if (edge < 0.09f) shade *= 0.8f;        // midrib
    if (edge > 0.82f) shade *= 0.9f;        // darker rim
    return shade * (0.92f + 0.08f * s);     // a little lighter towards the tip
}

float StemAt(const Stem& st, Vector2 p) {
    const Vector2 ab{st.b.x - st.a.x, st.b.y - st.a.y};
    // Position of the nearest point on the segment; clamping it gives the stem rounded ends, and
    // the floor covers a stem whose ends coincide.
    const float t = std::clamp(Dot({p.x - st.a.x, p.y - st.a.y}, ab) / std::max(Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    const Vector2 q{st.a.x + ab.x * t - p.x, st.a.y + ab.y * t - p.y};
    return std::sqrt(Dot(q, q)) < st.width ? 0.62f : -1.0f;
}

// Brightness of the topmost shape at p, or −1 where none covers it.
float PictureAt(const Picture& pic, Vector2 p) {
    float best = -1.0f;
    for (const Stem& s : pic.stems) best = std::max(best, StemAt(s, p));
    for (const Blade& b : pic.blades) {
        const float v = BladeAt(b, p);
        if (v >= 0.0f) best = v; // later blades lie on top
    }
    for (const Spot& s : pic.spots) {
        const Vector2 d{p.x - s.centre.x, p.y - s.centre.y};
        if (Dot(d, d) < s.radius * s.radius) best = s.shade;
    }
    return best;
}

// ---- patterns ----

void Fan(Picture& pic, engine::Random& rnd, int n, float spread, float len, float wid, float lobes, float teeth) {
    // Blades share one foot near the bottom centre and open symmetrically around straight up.
    const Vector2 base{0.5f, 0.06f};
    for (int i = 0; i < n; ++i) {
        // A single blade takes the middle, which also avoids dividing by n − 1 = 0. Three blades
        // with a spread of 2 stand at −1, 0 and +1 radians from upright, before the random part.
        const float f = n == 1 ? 0.5f : static_cast<float>(i) / (n - 1);
        const float a = kPi * 0.5f + spread * (f - 0.5f) + rnd.Range(-0.12f, 0.12f);
        Blade b;
        b.base = base;
        b.dir = Dir(a);
        // Outer blades are shorter: at either end of the fan the last factor is 0.875.
        b.len = len * rnd.Range(0.8f, 1.05f) * (1.0f - 0.25f * std::abs(f - 0.5f));
        b.wid = wid * rnd.Range(0.85f, 1.1f);
        b.lobes = lobes;
        b.teeth = teeth;
        b.shade = rnd.Range(0.86f, 1.0f);
        pic.blades.push_back(b);
    }
}

// Loose leaves at random places in the lower middle, each tied to the bottom centre by its own
// stem so that none floats free.
void Scatter(Picture& pic, engine::Random& rnd, int n, float len, float wid, float lobes, float teeth) {
    for (int i = 0; i < n; ++i) {
        const Vector2 base{rnd.Range(0.25f, 0.75f), rnd.Range(0.08f, 0.45f)};
        const float a = kPi * 0.5f + rnd.Range(-1.1f, 1.1f);
        Blade b;
        b.base = base;
        b.dir = Dir(a);
        b.len = len * rnd.Range(0.75f, 1.1f);
        b.wid = wid * rnd.Range(0.85f, 1.15f);
        b.lobes = lobes;
        b.teeth = teeth;
        b.shade = rnd.Range(0.84f, 1.0f);
        pic.stems.push_back({{0.5f, 0.0f}, base, 0.01f});
        pic.blades.push_back(b);
    }
}

void Pinnate(Picture& pic, engine::Random& rnd, int sprays) {
    for (int k = 0; k < sprays; ++k) {
        // Several sprays fan out over 1.1 radians in total; a single one stands upright.
        const float a = kPi * 0.5f + (sprays == 1 ? 0.0f : 1.1f * (static_cast<float>(k) / (sprays - 1) - 0.5f));
        const Vector2 from{0.5f, 0.04f};
        const Vector2 d = Dir(a);
        const float len = 0.85f * rnd.Range(0.85f, 1.0f);
        pic.stems.push_back({from, {from.x + d.x * len, from.y + d.y * len}, 0.007f});
        // Ten pairs at 1/11 to 10/11 of the stem, leaving both its foot and its end bare.
        for (int i = 1; i < 11; ++i) {
            const float s = len * static_cast<float>(i) / 11.0f;
            const Vector2 at{from.x + d.x * s, from.y + d.y * s};
            for (float side : {-1.0f, 1.0f}) {
                Blade b;
                b.base = at;
                b.dir = Dir(a + side * 1.05f);
                // Leaflets shorten towards the end of the stem, from about 0.097 at the first pair
                // to 0.068 at the last.
                b.len = 0.1f * (1.0f - 0.35f * s / len);
                b.wid = 0.026f;
                b.widest = 0.5f;
                b.shade = rnd.Range(0.86f, 1.0f);
                pic.blades.push_back(b);
            }
        }
    }
}

void Needles(Picture& pic, engine::Random& rnd, int sprays) {
    for (int k = 0; k < sprays; ++k) {
        // Three sprays start at x 0.32, 0.5 and 0.68; one alone starts in the middle.
        const float x = 0.5f + (sprays == 1 ? 0.0f : 0.36f * (static_cast<float>(k) / (sprays - 1) - 0.5f));
        const Vector2 from{x, 0.02f}, to{x + rnd.Range(-0.08f, 0.08f), 0.96f};
        pic.stems.push_back({from, to, 0.008f});
        for (int i = 0; i < 34; ++i) {
            const float s = static_cast<float>(i) / 34.0f;
            const Vector2 at{from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s};
            for (float side : {-1.0f, 1.0f}) {
                Blade b;
                b.base = at;
                // Needles lean 0.5 to 0.8 radians from straight up, not from the stem, whose own
                // slant is slight.
                b.dir = Dir(kPi * 0.5f + side * rnd.Range(0.5f, 0.8f));
                b.len = 0.2f * (1.0f - 0.35f * s);
                // Wide enough to survive the smaller mip levels, where thin needles would vanish.
                b.wid = 0.02f;
                b.widest = 0.3f;
                b.shade = rnd.Range(0.82f, 1.0f);
                pic.blades.push_back(b);
            }
        }
    }
}

void Strand(Picture& pic, engine::Random& rnd, int strands) {
    for (int k = 0; k < strands; ++k) {
        const float x = 0.5f + (strands == 1 ? 0.0f : 0.5f * (static_cast<float>(k) / (strands - 1) - 0.5f));
        // Runs from the top of the picture to the bottom, unlike the other patterns, so the leaves
        // below point down.
        const Vector2 top{x, 0.99f}, bottom{x + rnd.Range(-0.05f, 0.05f), 0.02f};
        pic.stems.push_back({top, bottom, 0.006f});
        for (int i = 0; i < 14; ++i) {
            // The half step centres the 14 leaves on the strand, keeping the first and last off
            // its ends.
            const float s = (static_cast<float>(i) + 0.5f) / 14.0f;
            const Vector2 at{top.x + (bottom.x - top.x) * s, top.y + (bottom.y - top.y) * s};
            Blade b;
            b.base = at;
            b.dir = Dir(-kPi * 0.5f + (i % 2 ? 0.45f : -0.45f));
            b.len = 0.15f;
            b.wid = 0.022f;
            b.widest = 0.35f;
            b.shade = rnd.Range(0.85f, 1.0f);
            pic.blades.push_back(b);
        }
    }
}

void Blossoms(Picture& pic, engine::Random& rnd, int flowers) {
    for (int k = 0; k < flowers; ++k) {
        // With petals up to 0.2 long, centres between 0.24 and 0.76 keep whole flowers inside the
        // picture.
        const Vector2 c{rnd.Range(0.24f, 0.76f), rnd.Range(0.24f, 0.76f)};
        const float r = rnd.Range(0.14f, 0.2f);
        const float turn = rnd.Range(0.0f, 2.0f * kPi);
        for (int i = 0; i < 5; ++i) {
            Blade petal;
            petal.base = c;
            petal.dir = Dir(turn + 2.0f * kPi * i / 5.0f);
            petal.len = r;
            petal.wid = r * 0.42f;
            // Widest beyond the middle, which makes a petal broad at its outer end instead of
            // leaf-shaped.
            petal.widest = 0.68f;
            petal.shade = rnd.Range(0.93f, 1.0f);
            pic.blades.push_back(petal);
        }
        // Spots are painted after all blades, so a flower's centre shows even where a later
        // flower's petals overlap it.
        pic.spots.push_back({c, r * 0.22f, 0.7f});
    }
}

// Chooses the pattern by name, with a plain fan for unknown names. A leaf count below 1 becomes 1;
// the number means blades, sprays, strands or flowers depending on the pattern. The figures passed
// to Fan and Scatter end with lobes and teeth, so oak gets 4.5 lobes and palmate 16 teeth.
Picture Compose(const LeafTextureSpec& s, engine::Random& rnd) {
    Picture pic;
    const int n = std::max(1, s.leaves);
    if (s.pattern == "oak") Fan(pic, rnd, n, 2.2f, 0.62f, 0.17f, 4.5f, 0.0f);
    else if (s.pattern == "palmate") Fan(pic, rnd, n, 2.8f, 0.7f, 0.12f, 0.0f, 16.0f);
    else if (s.pattern == "pinnate") Pinnate(pic, rnd, n);
    else if (s.pattern == "needle") Needles(pic, rnd, n);
    else if (s.pattern == "strand") Strand(pic, rnd, n);
    else if (s.pattern == "blossom") Blossoms(pic, rnd, n);
    else if (s.pattern == "birch") Scatter(pic, rnd, n, 0.3f, 0.13f, 0.0f, 14.0f);
    else Fan(pic, rnd, n, 2.0f, 0.6f, 0.18f, 0.0f, 0.0f);
    return pic;
}

} // namespace

namespace LeafTextures {

std::shared_ptr<engine::Texture> Make(const LeafTextureSpec& a_oSpec) {
    // Limits the work, which grows with the square of the size, and rules out a zero or negative
    // buffer size.
    const int size = std::clamp(a_oSpec.size, 8, 1024);
    engine::Random rnd(a_oSpec.seed);
    const Picture pic = Compose(a_oSpec, rnd);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre: at size 8 the first lies at 0.0625 and the last at
            // 0.9375.
            const Vector2 p{(x + 0.5f) / size, (y + 0.5f) / size};
            const float v = PictureAt(pic, p);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Outside the leaves the colour matches their average, so filtering leaves no dark fringe.
            const float shade = v < 0.0f ? 0.85f : v;
            const auto g = static_cast<uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255.0f));
            px[0] = g;
            px[1] = g;
            // Slightly less blue warms the grey; the cast truncates, so 255 becomes 244.
            px[2] = static_cast<uint8_t>(g * 0.96f);
            // Alpha is all or nothing, so the outline's steps are as fine as the chosen size.
            px[3] = v < 0.0f ? 0 : 255;
        }
    }
    auto tex = std::make_shared<engine::Texture>();
    tex->SetPixels(size, size, std::move(rgba));
    tex->SetName("Leaf_" + a_oSpec.pattern);
    // Without clamping, filtering at one border would mix in pixels from the opposite one.
    tex->wrap = engine::TextureWrap::Clamp;
    return tex;
}

} // namespace LeafTextures

} // namespace Verdane
