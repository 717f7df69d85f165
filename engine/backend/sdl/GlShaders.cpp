#include "engine/backend/sdl/GlShaders.h"

#include "engine/render/Material.h"

namespace engine::GlShaders {

namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorldPos = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * uView * w;
}
)";

// Shared lighting: wrapped key light (soft terminator for low-poly facets), sky/ground ambient
// and a rim that lifts silhouettes off the background.
#define VERDANE_LIGHTING                                                                      \
    "in vec3 vWorldPos;\n in vec3 vNormal;\n in vec2 vUV;\n in vec4 vColor;\n"                \
    "layout(location = 0) out vec4 fragColor;\n"                                               \
    "uniform vec3 uCameraPos;\n uniform vec3 uToLight;\n uniform vec3 uLightColor;\n"          \
    "uniform vec3 uAmbientSky;\n uniform vec3 uAmbientGround;\n uniform vec3 uRimColor;\n"     \
    "uniform vec3 uRimParams;\n uniform float uTime;\n uniform vec2 uViewport;\n"               \
    "vec3 SurfaceNormal() {\n"                                                                 \
    "    vec3 n = normalize(vNormal);\n"                                                        \
    "    return gl_FrontFacing ? n : -n;\n"                                                    \
    "}\n"                                                                                      \
    "vec3 Shade(vec3 albedo, vec3 n) {\n"                                                       \
    "    vec3 v = normalize(uCameraPos - vWorldPos);\n"                                         \
    "    float wrap = uRimParams.z;\n"                                                          \
    "    float diff = clamp((dot(n, uToLight) + wrap) / (1.0 + wrap), 0.0, 1.0);\n"             \
    "    vec3 amb = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                       \
    "    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimParams.y) * uRimParams.x;\n"    \
    "    return albedo * (amb + uLightColor * diff) + uRimColor * rim * (0.35 + 0.65 * diff);\n" \
    "}\n"

const char* kLitFragment = VERDANE_LIGHTING R"(
uniform vec4 _Color;
uniform vec4 _DryColor;
uniform float _Dryness;
uniform float _Selected;
uniform float _Opacity;
uniform float _Cutoff;
uniform float _AlphaTest;
uniform float _Blend;
uniform vec4 _Color2;
uniform float _Color2Height;
uniform float _VertexColor;
uniform sampler2D _MainTex;
void main() {
    vec4 tex = texture(_MainTex, vUV);
    // A second colour blended in with height: bark that lightens from the base to the tips.
    vec4 tint = _Color2Height > 0.0 ? mix(_Color, _Color2, clamp(vWorldPos.y / _Color2Height, 0.0, 1.0)) : _Color;
    vec4 base = tint * mix(vec4(1.0), vColor, _VertexColor) * tex;
    if (_AlphaTest > 0.5 && base.a < _Cutoff) discard;
    float luma = dot(base.rgb, vec3(0.3, 0.59, 0.11));
    vec3 albedo = mix(base.rgb, _DryColor.rgb * (0.6 + 0.6 * luma), clamp(_Dryness, 0.0, 1.0) * 0.85);
    albedo += vec3(0.22, 0.2, 0.1) * _Selected;
    vec3 c = Shade(albedo, SurfaceNormal());
    float a = _Blend > 0.5 ? base.a * _Opacity : 1.0;
    fragColor = vec4(Grade(c), a);
}
)";

// Foliage. The two leaf tones run from the shaded, lower parts (vertex shade, dark) to the lit top,
// broken up by the species' leaf picture sampled in world space ("_TextureStrength" is how much of
// it shows) and shifted per cluster by "_Random". Dry soil browns the leaves ("_Dryness" is
// 1 - water, so a pot that is only half empty stays green) and a finished watering makes them glow
// for a moment ("_CompletedWatering"). Light wraps far round the clusters and shines through them
// from behind, as it does through thin leaves.
const char* kLeafFragment = VERDANE_LIGHTING R"(
uniform vec4 _Colour1;
uniform vec4 _Colour2;
uniform vec4 _DryColor;
uniform float _Random;
uniform float _TextureStrength;
uniform float _Dryness;
uniform int _CompletedWatering;
uniform float _Selected;
uniform float _Cutoff;
uniform float _AlphaTest;
uniform sampler2D _Texture;
uniform sampler2D _MainTex;
void main() {
    vec4 card = texture(_MainTex, vUV);
    if (_AlphaTest > 0.5 && card.a < _Cutoff) discard;
    float shade = vColor.r;
    float mottle = texture(_Texture, vWorldPos.xz * 0.045 + vec2(_Random * 13.0, vWorldPos.y * 0.03)).a;
    float t = clamp(shade * 1.25 - 0.35 + _Random * 2.5 + (mottle - 0.5) * clamp(_TextureStrength * 14.0, 0.0, 0.7),
                    0.0, 1.0);
    vec3 albedo = mix(_Colour1.rgb, _Colour2.rgb, t) * (0.66 + 0.3 * shade);
    // The card picture's veins and edges, normalised so a light grey leaf keeps the tone.
    albedo *= mix(vec3(1.0), card.rgb * 1.12, _AlphaTest);
    float dry = smoothstep(0.55, 1.0, clamp(_Dryness, 0.0, 1.0));
    float luma = dot(albedo, vec3(0.3, 0.59, 0.11));
    albedo = mix(albedo, _DryColor.rgb * (0.55 + 0.9 * luma), dry * 0.9);
    vec3 n = SurfaceNormal();
    vec3 c = Shade(albedo, n);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float through = pow(clamp(dot(-v, uToLight), 0.0, 1.0), 3.0) * 0.35;
    c += albedo * uLightColor * through;
    if (_CompletedWatering != 0) {
        float pulse = 0.5 + 0.5 * sin(uTime * 9.0);
        c = mix(c, c * 1.25 + vec3(0.1, 0.16, 0.2), 0.55 + 0.45 * pulse);
    }
    c += vec3(0.22, 0.2, 0.1) * _Selected;
    fragColor = vec4(Grade(c), 1.0);
}
)";

// Soil: darker where wet, a wet patch around the last watering point, and a fine speckle so
// flat faces read as earth.
const char* kSoilFragment = VERDANE_LIGHTING R"(
uniform vec4 _Color;
uniform vec4 _WetColor;
uniform float _SoilWetness;
uniform vec4 _WaterPosition;
uniform float _CircleSoftness;
uniform float _CircleRadius;
uniform float _Selected;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 dry = _Color.rgb * vColor.rgb;
    vec3 wet = _WetColor.a > 0.0 ? _WetColor.rgb * vColor.rgb : dry * 0.55;
    float w = clamp(_SoilWetness, 0.0, 1.0);
    // The wet patch where the stream lands: sharp while it pours (softness near 8), fading out
    // as the softness relaxes back to 100, which means no patch at all.
    float d = length(vWorldPos.xz - _WaterPosition.xz);
    float soft = max(_CircleSoftness, 0.001);
    float patch = 1.0 - smoothstep(8.0, 100.0, soft);
    float wetSpot = (_CircleRadius > 0.0) ? patch * (1.0 - smoothstep(_CircleRadius * 0.6, _CircleRadius + soft * 0.5, d)) : 0.0;
    vec3 albedo = mix(dry, wet, clamp(w * 0.65 + wetSpot * 0.5, 0.0, 1.0));
    float grain = Hash(floor(vWorldPos * 0.4));
    albedo *= 0.94 + 0.1 * grain;
    albedo += vec3(0.2, 0.18, 0.1) * _Selected;
    fragColor = vec4(Grade(Shade(albedo, SurfaceNormal())), 1.0);
}
)";

// Water: tinted glass with a fresnel sheen and a slow shimmer of the key light.
const char* kWaterFragment = VERDANE_LIGHTING R"(
uniform vec4 _Color;
uniform float _Opacity;
void main() {
    vec3 n = vec3(0.0, 1.0, 0.0);
    vec2 p = vWorldPos.xz * 0.08;
    n.x += 0.06 * sin(p.x * 3.0 + uTime * 0.9) + 0.04 * sin(p.y * 5.0 - uTime * 1.3);
    n.z += 0.06 * sin(p.y * 3.3 + uTime * 0.7) + 0.04 * sin(p.x * 4.1 + uTime * 1.1);
    n = normalize(n);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float fres = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec3 h = normalize(uToLight + v);
    float spec = pow(clamp(dot(n, h), 0.0, 1.0), 80.0);
    vec3 c = Shade(_Color.rgb * vColor.rgb, n) * 0.8 + uLightColor * spec * 0.6 + uAmbientSky * 0.35 * fres;
    fragColor = vec4(Grade(c), clamp((_Color.a + fres * 0.3) * _Opacity, 0.0, 1.0));
}
)";

// Background: a screen-space gradient from two colour pairs, with the lower part of the
// screen fading into the colour below the horizon.
const char* kBackgroundFragment = VERDANE_LIGHTING R"(
uniform vec4 _Gradient1Colour1;
uniform vec4 _Gradient1Colour2;
uniform vec4 _Gradient2Colour1;
uniform vec4 _Gradient2Colour2;
uniform vec4 _BelowColour;
uniform float _BelowHeight;
void main() {
    vec2 uv = gl_FragCoord.xy / max(uViewport, vec2(1.0));
    vec3 g1 = mix(_Gradient1Colour2.rgb, _Gradient1Colour1.rgb, uv.y);
    vec3 g2 = mix(_Gradient2Colour2.rgb, _Gradient2Colour1.rgb, uv.y);
    float across = clamp(uv.x * 0.7 + (1.0 - uv.y) * 0.3, 0.0, 1.0);
    vec3 c = mix(g1, g2, across);
    float below = (1.0 - smoothstep(0.0, max(_BelowHeight, 0.001), uv.y)) * _BelowColour.a;
    c = mix(c, _BelowColour.rgb, below);
    // A soft vignette keeps the eye on the pot.
    vec2 q = uv - 0.5;
    c *= 1.0 - 0.18 * dot(q, q) * 2.0;
    fragColor = vec4(Grade(c), 1.0);
}
)";

const char* kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 _Color;
uniform float _Opacity;
uniform sampler2D _MainTex;
void main() {
    vec4 c = _Color * vColor * texture(_MainTex, vUV);
    fragColor = vec4(Grade(c.rgb), c.a * _Opacity);
}
)";

// Contact shadow: a dark blob whose vertex alpha falls off towards the rim.
const char* kShadowFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 _Color;
uniform float _Opacity;
void main() {
    fragColor = vec4(Grade(_Color.rgb), vColor.a * _Color.a * _Opacity);
}
)";

const char* kUIVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

} // namespace

Source ForName(const std::string& name) {
    if (name == Shaders::Soil) return {kMeshVertex, kSoilFragment};
    if (name == Shaders::Leaf || name == Shaders::LeafCards) return {kMeshVertex, kLeafFragment};
    if (name == Shaders::Water) return {kMeshVertex, kWaterFragment};
    if (name == Shaders::Background) return {kMeshVertex, kBackgroundFragment};
    if (name == Shaders::Unlit || name == Shaders::Line || name == Shaders::UI) return {kMeshVertex, kUnlitFragment};
    if (name == Shaders::ContactShadow) return {kMeshVertex, kShadowFragment};
    return {kMeshVertex, kLitFragment};
}

Source UI() { return {kUIVertex, kUIFragment}; }

// Every fragment stage gets the camera's colour grading (see CameraColourGrading).
static const char* const kGrading = "uniform float uSaturation;\n"
                       "vec3 Grade(vec3 c) { return mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, uSaturation); }\n";

std::string Header(bool gles, bool fragment) {
    std::string version = gles ? (fragment ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 300 es\n")
                               : "#version 330 core\n";
    return fragment ? version + kGrading : version;
}

} // namespace engine::GlShaders
