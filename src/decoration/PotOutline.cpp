/*
 * Turns a plan shape into ring points: a point of the core plus an outward unit direction, pushed
 * out by an offset. Samples walks the ring once, and Point then places a sample at a given offset
 * and height, adding the petals from Scallop. PointToward answers for a single direction and
 * leaves the petals out.
 */
#include "decoration/PotOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Verdane {

using engine::Vector2;
using engine::Vector3;

Vector2 PotOutline::Support(Vector2 d) const {
    switch (shape) {
    case Shape::Round: return {0.0f, 0.0f};
    case Shape::Rectangle: return {d.x >= 0.0f ? halfX : -halfX, d.y >= 0.0f ? halfZ : -halfZ};
    case Shape::Oval: {
        // The point of the ellipse whose outward normal is d.
        const float a2 = halfX * halfX, b2 = halfZ * halfZ;
        // Dividing by len puts the point on the ellipse: with halfX 3, halfZ 2 and d (1, 0), len
        // is 3 and the result is (3, 0). A core of zero size gives len 0, so it returns the centre
        // instead of dividing.
        const float len = std::sqrt(a2 * d.x * d.x + b2 * d.y * d.y);
        return len > 1e-9f ? Vector2{a2 * d.x / len, b2 * d.y / len} : Vector2{0.0f, 0.0f};
    }
    }
    return {0.0f, 0.0f};
}

std::vector<PotOutline::Sample> PotOutline::Samples() const {
    std::vector<Sample> out;
    auto add = [&](float angle, Vector2 core) {
        Vector2 n{std::cos(angle), std::sin(angle)};
        out.push_back({core, n, angle});
    };
    if (shape == Shape::Rectangle) {
        // Each corner arc runs a quarter turn; the flat sides are the steps from one corner to the next.
        const int perCorner = std::max(1, segments / 4);
        const Vector2 corners[4] = {{halfX, halfZ}, {-halfX, halfZ}, {-halfX, -halfZ}, {halfX, -halfZ}};
        for (int q = 0; q < 4; ++q)
            for (int k = 0; k <= perCorner; ++k)
                add(0.5f * engine::Mathf::PI * (static_cast<float>(q) + static_cast<float>(k) / perCorner), corners[q]);
        // The first sample is copied, so the ring closes without a rounding gap: 32 segments give
        // 4 x 9 samples and this one, 37 in all.
        out.push_back(out.front());
        return out;
    }
    const int n = std::max(3, segments);
    for (int s = 0; s <= n; ++s) {
        const float angle = 2.0f * engine::Mathf::PI * s / n;
        add(angle, Support({std::cos(angle), std::sin(angle)}));
    }
    return out;
}

float PotOutline::Scallop(float angle, float y, float top) const {
    if (scallops <= 0 || scallopDepth == 0.0f || top <= scallopFrom) return 0.0f;
    const float t = engine::Mathf::Clamp01((y - scallopFrom) / (top - scallopFrom));
    const float fade = t * t * (3.0f - 2.0f * t);
    // The cosine is shifted to 0..1, so petals only push outwards: with 6 scallops the full depth
    // is at 0 degrees and none at 30.
    return scallopDepth * fade * (0.5f + 0.5f * std::cos(static_cast<float>(scallops) * angle));
}

Vector3 PotOutline::Point(const Sample& s, float offset, float y, float top) const {
    const float d = offset + Scallop(s.angle, y, top);
    return {s.core.x + s.normal.x * d, y, s.core.y + s.normal.y * d};
}

Vector3 PotOutline::PointToward(float angleDeg, float offset, float y) const {
    const float a = angleDeg * engine::Mathf::Deg2Rad;
    const Vector2 n{std::cos(a), std::sin(a)};
    const Vector2 core = Support(n);
    return {core.x + n.x * offset, y, core.y + n.y * offset};
}

} // namespace Verdane
