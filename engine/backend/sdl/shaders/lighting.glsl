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
vec3 SurfaceNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
vec3 Shade(vec3 albedo, vec3 n) {
    vec3 v = normalize(uCameraPos - vWorldPos);
    float wrap = uRimParams.z;
    float diff = clamp((dot(n, uToLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    vec3 amb = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimParams.y) * uRimParams.x;
    return albedo * (amb + uLightColor * diff) + uRimColor * rim * (0.35 + 0.65 * diff);
}
