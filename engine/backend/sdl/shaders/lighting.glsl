// Shared lighting of the lit mesh shaders: wrapped key light (soft terminator for low-poly
// facets), sky/ground ambient and a rim that lifts silhouettes off the background.
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform vec3 uRimParams;
uniform float uTime;
uniform vec2 uViewport;
#ifdef SHADOW
// The key light's shadow: the map compared at a disc of taps round the point (each tap filtered
// over four texels), so the edge is soft; the point is pushed out along its normal by about a
// texel so a lit face never shadows itself.
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams; // x: one texel of the map, y: filter radius in texels, z: strength, w: taps
uniform float uShadowBias;  // world units along the normal
uniform highp sampler2DShadow uShadowMap;
// The first four are a rotated grid (what a software rasteriser takes), the rest fill the disc.
const vec2 kShadowTaps[12] = vec2[12](vec2(-0.25, -0.75), vec2(0.75, -0.25), vec2(0.25, 0.75), vec2(-0.75, 0.25),
    vec2(-0.84, -0.07), vec2(0.96, 0.2), vec2(-0.2, 0.62), vec2(0.47, -0.48), vec2(0.52, 0.77), vec2(-0.32, -0.93),
    vec2(0.1, 0.05), vec2(-0.69, 0.72));
float KeyLightVisible(vec3 n) {
    vec4 s = uShadowMatrix * vec4(vWorldPos + n * uShadowBias, 1.0);
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    int taps = int(uShadowParams.w);
    if (taps <= 1) return texture(uShadowMap, s.xyz);
    float r = uShadowParams.x * uShadowParams.y;
    float lit = 0.0;
    for (int i = 0; i < 12; ++i) {
        if (i >= taps) break;
        lit += texture(uShadowMap, vec3(s.xy + kShadowTaps[i] * r, s.z));
    }
    return lit / float(taps);
}
#endif
vec3 SurfaceNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
vec3 Shade(vec3 albedo, vec3 n) {
    vec3 v = normalize(uCameraPos - vWorldPos);
    float wrap = uRimParams.z;
    float diff = clamp((dot(n, uToLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
#ifdef SHADOW
    diff *= 1.0 - uShadowParams.z * (1.0 - KeyLightVisible(n));
#endif
    vec3 amb = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimParams.y) * uRimParams.x;
    return albedo * (amb + uLightColor * diff) + uRimColor * rim * (0.35 + 0.65 * diff);
}
