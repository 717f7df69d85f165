/*
 * Rasterises meshes in software: front faces are lit, depth-tested into an oversampled grid, then
 * averaged into pixels over a soft ground shadow. Render takes a Painting through a fixed order:
 * Fit sets the scale, midpoint and shadow radii that the later steps read, Draw adds each part to
 * one shared Canvas, and Resolve comes last. Points pass through View::Project and ToScreen into
 * sample units, and MakeShadowField runs that mapping backwards to find the ground under a pixel.
 * Alpha 0 in the Canvas marks a sample no face covers.
 */
#include "decoration/models/IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/curves/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Verdane::Models {

namespace {

using engine::Color;
using engine::Vector3;

// A key that is missing or holds something other than a number gives the fallback, so callers pass
// the current setting to keep it.
float Num(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

void ReadColour(const nlohmann::json& j, const char* key, Color& out) {
    if (auto it = j.find(key); it != j.end())
        out = engine::ColorFromJsonOr(*it, out);
}

// Orthographic view from the direction `toEye`: screen x, screen y and nearness of a point.
struct View {
    Vector3 right, up, toEye;
    Vector3 Project(Vector3 p) const {
        return {Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, toEye)};
    }
};

// With yaw and pitch 0 the eye lies towards (0, 0, -1). right is built from world up, so it stays
// level, and up needs no normalising because it is the product of two perpendicular unit vectors.
View MakeView(float yawDeg, float pitchDeg) {
    const float yaw = yawDeg * engine::Mathf::Deg2Rad, pitch = pitchDeg * engine::Mathf::Deg2Rad;
    View v;
    v.toEye = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    v.right = Vector3::Cross(Vector3::up(), v.toEye).Normalized();
    v.up = Vector3::Cross(v.toEye, v.right);
    return v;
}

// A triangle on screen in sample units with its colour (opaque).
struct ScreenTri {
    Vector3 p[3]; // x, y in samples; z nearness
    engine::Color32 c;
};

// The samples of one image: nearest depth and colour (clear where nothing was drawn).
struct Canvas {
    int size = 0;
    std::vector<float> depth;
    std::vector<engine::Color32> colour;

    // Minus infinity lets the first face at a sample win whatever its depth.
    explicit Canvas(int s)
        : size(s), depth(static_cast<size_t>(s) * s, -std::numeric_limits<float>::infinity()),
          colour(static_cast<size_t>(s) * s, engine::Color32{0, 0, 0, 0}) {}

    // Depth-tests and fills the samples whose centres the triangle covers.
    void Fill(const ScreenTri& t) {
        const Vector3 &a = t.p[0], &b = t.p[1], &c = t.p[2];
        // Twice the signed area. Dividing the weights by it cancels the sign, so either winding
        // fills; a triangle seen edge-on has almost no area and would blow up the division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f)
            return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        // The barycentric weights are linear in the sample position: w = C + A x + B y.
        const float inv = 1.0f / area;
        // w0 is 1 at corner a and 0 along the edge b-c. For a (0,0), b (4,0), c (0,4) the area
        // term is 16 and w0 = 1 - 0.25x - 0.25y.
        const float a0 = (b.y - c.y) * inv, b0 = (c.x - b.x) * inv, c0 = (b.x * c.y - b.y * c.x) * inv;
        const float a1 = (c.y - a.y) * inv, b1 = (a.x - c.x) * inv, c1 = (c.x * a.y - c.y * a.x) * inv;
        // The three weights sum to 1, so the third one's slope is minus the sum of the other two.
        const float ea[3] = {a0, a1, -a0 - a1};
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            const float ec[3] = {c0 + b0 * py, c1 + b1 * py, 1.0f - c0 - c1 - (b0 + b1) * py};
            // The row's span: each weight is linear in x, so each edge bounds x from one side.
            float lo = static_cast<float>(x0), hi = static_cast<float>(x1) + 1.0f;
            for (int e = 0; e < 3; ++e) {
                // This edge runs along the row, so its weight is the same at every x: it either
                // rejects the whole row or sets no bound. Later edges can only raise lo or lower
                // hi, so an emptied span stays empty.
                if (std::fabs(ea[e]) < 1e-12f) {
                    if (ec[e] < 0.0f)
                        hi = lo - 1.0f;
                    continue;
                }
                const float at = -ec[e] / ea[e];
                if (ea[e] > 0.0f)
                    lo = std::max(lo, at);
                else
                    hi = std::min(hi, at);
            }
            // Sample x has its centre at x + 0.5, hence the half subtracted before rounding
            // inwards. In the triangle above, row 0 has lo = 0 and hi = 3.5, which gives samples 0
            // to 3.
            const int xa = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int xb = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)));
            for (int x = xa; x <= xb; ++x) {
                const float px = x + 0.5f;
                const float w0 = ec[0] + a0 * px, w1 = ec[1] + a1 * px, w2 = 1.0f - w0 - w1;
                // The span was found by division, so the weights are tested again; the small
                // tolerance keeps samples lying on an edge despite rounding.
                if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f)
                    continue;
                const size_t i = static_cast<size_t>(y) * size + x;
                const float z = a.z * w0 + b.z * w1 + c.z * w2;
                // Larger z is nearer to the eye. On a tie the face drawn first stays.
                if (z <= depth[i])
                    continue;
                depth[i] = z;
                colour[i] = t.c; // faces are flat: one colour each
            }
        }
    }
};

} // namespace

IconSettings IconSettings::FromJson(const nlohmann::json& j) {
    IconSettings s;
    if (!j.is_object())
        return s;
    // Fractions are cut off before the clamp, so a supersample of 2.9 becomes 2 and one of 8
    // becomes 4. The limits also bound the Canvas, whose side is size times supersample.
    s.size = std::clamp(static_cast<int>(Num(j, "size", static_cast<float>(s.size))), 16, 1024);
    s.supersample =
        std::clamp(static_cast<int>(Num(j, "supersample", static_cast<float>(s.supersample))), 1, 4);
    s.yaw = Num(j, "yaw", s.yaw);
    s.pitch = Num(j, "pitch", s.pitch);
    // At the upper limit 1 - 2 * 0.4 still leaves a fifth of the width for the model, so the scale
    // in Fit stays positive.
    s.margin = std::clamp(Num(j, "margin", s.margin), 0.0f, 0.4f);
    if (auto it = j.find("toLight");
        it != j.end() && it->is_array() && it->size() == 3 && (*it)[0].is_number())
        s.toLight = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    ReadColour(j, "lightColor", s.lightColor);
    s.intensity = Num(j, "intensity", s.intensity);
    s.wrap = Num(j, "wrap", s.wrap);
    ReadColour(j, "ambientSky", s.ambientSky);
    ReadColour(j, "ambientGround", s.ambientGround);
    ReadColour(j, "rimColor", s.rimColor);
    s.rimStrength = Num(j, "rimStrength", s.rimStrength);
    s.rimPower = Num(j, "rimPower", s.rimPower);
    ReadColour(j, "shadowColor", s.shadowColor);
    s.shadowAlpha = Num(j, "shadowAlpha", s.shadowAlpha);
    return s;
}

namespace {

// One icon being painted: how the model is framed, the samples drawn so far, the ground shadow.
class Painting {
  public:
    explicit Painting(const IconSettings& s)
        : s_(s), view_(MakeView(s.yaw, s.pitch)), samples_(s.size * s.supersample) {}

    // Frames the parts and their ground shadow in the square, centred; false with nothing to draw.
    bool Fit(const std::vector<IconPart>& parts) {
        engine::Bounds world;
        bool any = false;
        for (const IconPart& part : parts) {
            if (!part.mesh || part.mesh->vertexCount() == 0)
                continue;
            // The first mesh's box replaces the default one, which would otherwise count towards
            // the total.
            if (any)
                world.Encapsulate(part.mesh->bounds());
            else
                world = part.mesh->bounds();
            any = true;
        }
        if (!any)
            return false;
        // The shadow: a soft ellipse a little wider than the model's footprint.
        ground_ = {world.center.x, 0.0f, world.center.z};
        // An extent of 2 gives a radius of 2.7. The added 0.5 keeps the radius above zero for a
        // flat or very thin model, as MakeShadowField divides by it.
        shadowRx_ = world.extents.x * 1.1f + 0.5f, shadowRz_ = world.extents.z * 1.1f + 0.5f;
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        auto Extend = [&](Vector3 p) {
            Vector3 q = view_.Project(p);
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y),
            maxY = std::max(maxY, q.y);
        };
        for (const IconPart& part : parts)
            if (part.mesh)
                for (Vector3 p : part.mesh->vertices())
                    Extend(p);
        // The corners of the rectangle around the ellipse stand in for its outline, so the shadow
        // cannot be cut off at the border.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                Extend(ground_ + Vector3{sx * shadowRx_, 0.0f, sz * shadowRz_});
        // One scale serves both axes to keep proportions, and the longer side decides it. With 768
        // samples and a margin of 0.07, 660.48 samples are shared out over that side; 1e-4
        // prevents a division by zero.
        scale_ = samples_ * (1.0f - 2.0f * s_.margin) / std::max({maxX - minX, maxY - minY, 1e-4f});
        midX_ = (minX + maxX) * 0.5f, midY_ = (minY + maxY) * 0.5f;
        return true;
    }

    void Draw(const IconPart& part, Canvas& canvas) const {
        if (!part.mesh)
            return;
        const auto& v = part.mesh->vertices();
        const auto& col = part.mesh->colors();
        const auto& tri = part.mesh->triangles();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            Vector3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a);
            // A triangle without area has no direction to normalise.
            if (n.SqrMagnitude() < 1e-14f)
                continue;
            n = n.Normalized();
            if (Vector3::Dot(n, view_.toEye) <= 0.0f)
                continue; // faces away, as the renderer culls it
            // The first corner's colour stands for the whole face, and a mesh without vertex
            // colours is painted white.
            Color albedo = tri[i] < col.size() ? col[tri[i]].ToColor() : Color::white();
            Color shaded = part.emissive ? albedo : Shade(albedo, n);
            // Must be opaque: Resolve would take alpha 0 for an empty sample.
            shaded.a = 1.0f;
            canvas.Fill({{ToScreen(a), ToScreen(b), ToScreen(c)}, engine::Color32::FromColor(shaded)});
        }
    }

    // Averages each pixel's samples; where no face was drawn the ground shows its shadow.
    void Resolve(const Canvas& canvas, engine::Texture& image) const {
        const int ss = s_.supersample;
        const float perPixel = static_cast<float>(ss * ss);
        const ShadowField shadow = MakeShadowField();
        for (int y = 0; y < s_.size; ++y)
            for (int x = 0; x < s_.size; ++x) {
                float r = 0, g = 0, b = 0, alpha = 0, uncovered = 0;
                for (int sy = y * ss; sy < (y + 1) * ss; ++sy)
                    for (int sx = x * ss; sx < (x + 1) * ss; ++sx) {
                        const engine::Color32 c = canvas.colour[static_cast<size_t>(sy) * samples_ + sx];
                        if (c.a == 0) {
                            uncovered += 1.0f;
                            continue;
                        }
                        r += c.r, g += c.g, b += c.b, alpha += 1.0f;
                    }
                // Brings the byte sums to the 0..1 range before the shadow colour, already in that
                // range, is added.
                r /= 255.0f, g /= 255.0f, b /= 255.0f;
                if (uncovered > 0.0f) {
                    // The shadow is looked up once per pixel and weighted by its empty samples.
                    // With 9 samples, 6 covered and a shadow of 0.2, alpha adds up to 6.6 and the
                    // pixel's opacity is 6.6 / 9, about 0.73.
                    const float a = shadow.At(x, y, s_.shadowAlpha) * uncovered;
                    r += s_.shadowColor.r * a, g += s_.shadowColor.g * a, b += s_.shadowColor.b * a,
                        alpha += a;
                }
                // Leaves the pixel clear and avoids dividing by zero below.
                if (alpha <= 1e-4f)
                    continue;
                image.SetPixel(
                    x, y, engine::Color32::FromColor({r / alpha, g / alpha, b / alpha, alpha / perPixel}));
            }
    }

    int samples() const { return samples_; }

  private:
    // The ground point under a pixel, relative to the shadow's middle, is affine in the pixel's
    // position: found for one pixel and stepped from there.
    struct ShadowField {
        Vector3 origin, stepX, stepY;
        float invRx, invRz;
        float At(int x, int y, float strength) const {
            const Vector3 p = origin + stepX * static_cast<float>(x) + stepY * static_cast<float>(y);
            const float dx = p.x * invRx, dz = p.z * invRz, d2 = dx * dx + dz * dz;
            if (d2 >= 1.0f)
                return 0.0f;
            // Full strength out to 0.35 of the radius, then a smooth fall to 0 at the rim; at
            // 0.675 it is half.
            const float d = engine::Mathf::Clamp01((std::sqrt(d2) - 0.35f) * (1.0f / 0.65f));
            return strength * (1.0f - d * d * (3.0f - 2.0f * d));
        }
    };

    ShadowField MakeShadowField() const {
        const float ss = static_cast<float>(s_.supersample);
        auto GroundAt = [&](float px, float py) { // smooth: once a pixel, at its centre, is enough
            const float qx = (px * ss - samples_ * 0.5f) / scale_ + midX_,
                        qy = (py * ss - samples_ * 0.5f) / scale_ + midY_;
            // Slides the point along the view direction until its height is 0, where the shadow
            // lies. Sliding that way does not change its place on screen.
            const float t = -(qx * view_.right.y + qy * view_.up.y) / view_.toEye.y;
            return view_.right * qx + view_.up * qy + view_.toEye * t - ground_;
        };
        const Vector3 o = GroundAt(0.5f, 0.5f);
        return {o, GroundAt(1.5f, 0.5f) - o, GroundAt(0.5f, 1.5f) - o, 1.0f / shadowRx_, 1.0f / shadowRz_};
    }

    // The garden's lighting: wrapped key light, sky and ground ambient, a rim on the silhouette.
    Color Shade(Color albedo, Vector3 n) const {
        // Wrapping carries light past the terminator: with a wrap of 0.55, a face at right angles
        // to the light still gets 0.55 / 1.55, about 0.35.
        const float diff = engine::Mathf::Clamp01((Vector3::Dot(n, toLight_) + s_.wrap) / (1.0f + s_.wrap));
        const Color amb = Color::Lerp(s_.ambientGround, s_.ambientSky, n.y * 0.5f + 0.5f);
        // Zero for a face turned straight to the eye, rising to rimStrength as it turns edge-on; a
        // higher rimPower narrows the band.
        const float rim = std::pow(1.0f - engine::Mathf::Clamp01(Vector3::Dot(n, view_.toEye)), s_.rimPower) *
                          s_.rimStrength;
        const Color light = amb + s_.lightColor * (s_.intensity * diff);
        return Color{albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, 1.0f} +
               s_.rimColor * (rim * (0.35f + 0.65f * diff));
    }

    Vector3 ToScreen(Vector3 p) const {
        Vector3 q = view_.Project(p);
        return {(q.x - midX_) * scale_ + samples_ * 0.5f, (q.y - midY_) * scale_ + samples_ * 0.5f, q.z};
    }

    // Held by reference, so the settings must outlive the Painting. It is declared first because
    // view_, toLight_ and samples_ are initialised from it.
    const IconSettings& s_;
    View view_;
    Vector3 toLight_ = s_.toLight.Normalized();
    int samples_;
    float scale_ = 1.0f, midX_ = 0.0f, midY_ = 0.0f;
    Vector3 ground_;
    float shadowRx_ = 1.0f, shadowRz_ = 1.0f;
};

} // namespace

std::shared_ptr<engine::Texture> IconRenderer::Render(const std::vector<IconPart>& a_parts) const {
    auto image =
        std::make_shared<engine::Texture>(settings_.size, settings_.size, engine::Color32{0, 0, 0, 0});
    image->mipmaps = false;
    Painting painting(settings_);
    if (!painting.Fit(a_parts))
        return image;
    Canvas canvas(painting.samples());
    // All parts go onto the canvas before it is resolved, so depth settles which part is in front,
    // whatever their order.
    for (const IconPart& part : a_parts)
        painting.Draw(part, canvas);
    painting.Resolve(canvas, *image);
    image->Apply();
    return image;
}

} // namespace Verdane::Models
