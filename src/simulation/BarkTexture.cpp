/*
 * Computes a species' bark picture from a BarkStyle. FromJson reads the style and limits its sizes
 * and strengths; Make then asks BarkAt for a brightness at each texel, and BarkAt picks one
 * pattern function by name. The patterns build on TileNoise, Fbm and Cells, which draw on
 * LatticeHash, so the same style gives the same picture. Edges meet only while the cells and waves
 * across the picture are whole numbers, so a new pattern must keep to that.
 */
#include "simulation/BarkTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/render/Texture.h"

namespace Verdane {

namespace {

// A hash of a lattice point that wraps at the given period, so noise built on it tiles.
float LatticeHash(int x, int y, int periodX, int periodY, int seed) {
    // In C++ the remainder of a negative number is not positive, so the period is added before the
    // second %: -1 with period 6 becomes 5, the last cell, which Cells needs at the left edge.
    x = ((x % periodX) + periodX) % periodX;
    y = ((y % periodY) + periodY) % periodY;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The slope is 0 at both ends, so noise cells meet without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on a torus: u and v in [0, 1) repeat, with cellsX by cellsY cells across.
float TileNoise(float u, float v, int cellsX, int cellsY, int seed) {
    const float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
    const float a = LatticeHash(ix, iy, cellsX, cellsY, seed), b = LatticeHash(ix + 1, iy, cellsX, cellsY, seed);
    const float c = LatticeHash(ix, iy + 1, cellsX, cellsY, seed), d = LatticeHash(ix + 1, iy + 1, cellsX, cellsY, seed);
    // Blends along x on rows iy and iy + 1, then between the rows by fy. In the last cell ix + 1
    // equals cellsX and wraps to column 0, which closes the seam.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float u, float v, int cellsX, int cellsY, int seed) {
    // The weights add up to 1, so the result stays within 0 to 1, and whole multiples of the cell
    // counts keep each layer tiling.
    return 0.6f * TileNoise(u, v, cellsX, cellsY, seed) + 0.3f * TileNoise(u, v, cellsX * 2, cellsY * 2, seed + 1) +
           0.1f * TileNoise(u, v, cellsX * 4, cellsY * 4, seed + 2);
}

// Distance to the nearest of a jittered grid of points on the torus and to the second nearest: the
// gap between plates is where the two are close.
void Cells(float u, float v, int cellsX, int cellsY, int seed, float& nearest, float& second) {
    const float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    nearest = second = 9.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            // The hash wraps but the position does not, so a cell beyond the edge has the same
            // point as its twin, measured from this side. Offsets of 0.15 to 0.85 keep points off
            // the cell borders.
            const float px = static_cast<float>(cx) + 0.15f + 0.7f * LatticeHash(cx, cy, cellsX, cellsY, seed);
            const float py = static_cast<float>(cy) + 0.15f + 0.7f * LatticeHash(cx, cy, cellsX, cellsY, seed + 7);
            // Plates are longer than wide along the branch.
            const float d = std::hypot(px - x, (py - y) * 0.6f);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
}

// Brightness of the bark at (u, v), about 1 on the faces and darker in the cracks.
float Furrowed(const BarkStyle& s, float u, float v) {
    // Ridges run along the branch and wander sideways; cracks cut across them now and then.
    const float wander = (Fbm(u, v, 3, 4, s.seed) - 0.5f) * 0.9f;
    const float across = (u + wander / static_cast<float>(s.ridges)) * static_cast<float>(s.ridges);
    // Each ridge is half a sine wave; fabs hides the change of sign, so odd counts tile too.
    const float ridge = std::fabs(std::sin(across * 3.14159265f));
    const float width = 0.55f + 0.35f * TileNoise(u, v, s.ridges, 6, s.seed + 3);
    // This is 1 on the bright faces and 0 where ridge peaks at 1; with depth 0.5 that peak loses
    // 0.5 of brightness. A larger width widens the dark band.
    const float furrow = 1.0f - std::clamp((ridge - (1.0f - width)) / width, 0.0f, 1.0f);
    // Only noise above 0.72 makes a crack: 0.86 gives 0.5 before the power. The max keeps a
    // negative base out of pow, which would yield NaN.
    const float crack = std::pow(std::max(0.0f, TileNoise(u, v, s.ridges, 14, s.seed + 5) - 0.72f) / 0.28f, 1.5f);
    const float grain = Fbm(u, v, 8, 32, s.seed + 9);
    return 1.0f - s.depth * std::pow(1.0f - furrow, 2.2f) - 0.25f * s.depth * crack + 0.16f * (grain - 0.5f);
}

float Plates(const BarkStyle& s, float u, float v) {
    float nearest = 0.0f, second = 0.0f;
    Cells(u, v, s.ridges, s.ridges * 2, s.seed, nearest, second);
    // 0 on the line where two points are equally near, 1 once they differ by 0.22, so the
    // darkening fades out into the plate.
    const float gap = std::clamp((second - nearest) / 0.22f, 0.0f, 1.0f);
    const float face = 0.9f + 0.14f * (1.0f - nearest); // plates lighter at their middles
    const float grain = Fbm(u, v, 6, 20, s.seed + 4);
    return face * (1.0f - s.depth * (1.0f - gap) * (1.0f - gap)) + 0.12f * (grain - 0.5f);
}

float SmoothBark(const BarkStyle& s, float u, float v) {
    // Faint lines along the branch and short dark lenticels across it.
    const float lines = 0.04f * std::sin((u * static_cast<float>(s.ridges * 4) + Fbm(u, v, 4, 4, s.seed) * 2.0f) * 6.2831853f);
    const float band = TileNoise(u, v, s.ridges, 24, s.seed + 2);
    const float dash = TileNoise(u, v, s.ridges * 2, 48, s.seed + 6);
    // Both factors must be above 0, dash past 0.7 and band past 0.35, so band breaks the marks
    // into groups.
    const float lenticel = std::clamp((dash - 0.7f) / 0.15f, 0.0f, 1.0f) * std::clamp((band - 0.35f) / 0.3f, 0.0f, 1.0f);
    const float mottle = Fbm(u, v, 3, 6, s.seed + 8);
    return 0.95f + lines + 0.14f * (mottle - 0.5f) - s.depth * 0.7f * lenticel;
}

float Papery(const BarkStyle& s, float u, float v) {
    // Pale bark with dark horizontal scars and patches, wider round the branch than tall.
    const float scar = TileNoise(u, v, s.ridges, 40, s.seed);
    const float patch = Fbm(u, v, 4, 10, s.seed + 3);
    const float mark = std::clamp((scar - 0.74f) / 0.12f, 0.0f, 1.0f) * std::clamp((patch - 0.3f) / 0.3f, 0.0f, 1.0f);
    const float blot = std::clamp((patch - 0.72f) / 0.1f, 0.0f, 1.0f);
    return 1.02f - s.depth * (0.85f * mark + 0.45f * blot) + 0.05f * (TileNoise(u, v, 16, 32, s.seed + 5) - 0.5f);
}

float Fibrous(const BarkStyle& s, float u, float v) {
    const float strands = Fbm(u * 1.0f, v, s.ridges * 3, 3, s.seed);
    // The v term adds one whole wave over the height, slanting the strands while top and bottom
    // still meet.
    const float twist = std::sin((u * static_cast<float>(s.ridges) + v * 1.0f + strands) * 6.2831853f);
    return 1.0f - s.depth * 0.6f * std::pow(0.5f - 0.5f * twist, 3.0f) + 0.22f * (strands - 0.5f);
}

float BarkAt(const BarkStyle& s, float u, float v) {
    if (s.pattern == "plates") return Plates(s, u, v);
    if (s.pattern == "smooth") return SmoothBark(s, u, v);
    if (s.pattern == "papery") return Papery(s, u, v);
    if (s.pattern == "fibrous") return Fibrous(s, u, v);
    // An unknown pattern name ends up here too.
    return Furrowed(s, u, v);
}

int PowerOfTwo(int n) {
    // 100 gives 128; 8 or less gives 8, and anything above 512 gives 512.
    int p = 8;
    while (p < n && p < 512) p *= 2;
    return p;
}

} // namespace

BarkStyle BarkStyle::FromJson(const nlohmann::json& a_oBark) {
    BarkStyle s;
    if (!a_oBark.is_object()) return s;
    auto read = [&](const char* key, auto& out) {
        auto it = a_oBark.find(key);
        if (it == a_oBark.end()) return;
        try {
            // get throws before the assignment, so a value of the wrong kind leaves the default in
            // place.
            out = it->get<std::remove_reference_t<decltype(out)>>();
        } catch (const nlohmann::json::exception&) {
            TarnwickCore::DebugTools::Log(std::string("Ignored a bark value of the wrong kind: ") + key, "TreeTypes");
        }
    };
    read("pattern", s.pattern);
    read("seed", s.seed);
    read("width", s.width);
    read("height", s.height);
    read("ridges", s.ridges);
    read("depth", s.depth);
    read("around", s.around);
    read("along", s.along);
    read("flareHeight", s.flare.height);
    read("flareSpread", s.flare.spread);
    read("roots", s.flare.roots);
    read("rootDepth", s.flare.rootDepth);
    s.width = PowerOfTwo(s.width);
    s.height = PowerOfTwo(s.height);
    // At least 1, since ridges serves as a period for % and as a divisor.
    s.ridges = std::clamp(s.ridges, 1, 32);
    s.depth = std::clamp(s.depth, 0.0f, 1.0f);
    s.around = std::clamp(s.around, 0.25f, 16.0f);
    s.along = std::max(s.along, 1.0f);
    s.flare.height = std::clamp(s.flare.height, 0.0f, 10.0f);
    s.flare.spread = std::clamp(s.flare.spread, 0.0f, 3.0f);
    s.flare.roots = std::clamp(s.flare.roots, 0, 12);
    s.flare.rootDepth = std::clamp(s.flare.rootDepth, 0.0f, 2.0f);
    return s;
}

// With along 28 and 14 units per v, v is scaled by 0.5, so the picture repeats every 28 units.
engine::Vector4 BarkStyle::Tiling(float a_fUnitsPerV) const { return {around, a_fUnitsPerV / along, 0.0f, 0.0f}; }

namespace BarkTexture {

std::shared_ptr<engine::Texture> Make(const BarkStyle& a_oStyle) {
    const int w = a_oStyle.width, h = a_oStyle.height;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling texel centres puts the last and first columns one step apart across the
            // seam, like any other neighbours.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            // Patterns can pass 1 (Papery starts from 1.02), and a value beyond 255 would not fit
            // the byte.
            const float b = std::clamp(BarkAt(a_oStyle, u, v), 0.0f, 1.0f);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(std::lround(b * 255.0f));
            px[1] = static_cast<uint8_t>(std::lround(b * 0.98f * 255.0f));
            px[2] = static_cast<uint8_t>(std::lround(b * 0.95f * 255.0f));
            px[3] = 255;
        }
    auto tex = std::make_shared<engine::Texture>();
    tex->SetPixels(w, h, std::move(rgba));
    tex->SetName("Bark_" + a_oStyle.pattern);
    tex->wrap = engine::TextureWrap::Repeat;
    return tex;
}

} // namespace BarkTexture

} // namespace Verdane
