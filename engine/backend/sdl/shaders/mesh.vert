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
#ifdef WIND
// Wind: the tree sways, a look only (nothing the tree stores or hits moves). How far a point may
// move grows with its reach from the trunk's foot and its height, so the trunk stands and the tips
// move most; one smooth field over space moves a branch's tip and the leaves on it together, and
// leaves (_WindFlutter) add a quicker small flutter of their own.
uniform float uTime;
uniform vec4 uWind; // xy: the way it blows across the ground (x, z), z: reach at the tips, w: pace
uniform float _WindFlutter;
vec3 Sway(vec3 p) {
    float reach = length(p.xz) * 0.8 + max(p.y - 25.0, 0.0) * 0.3;
    float w = clamp(reach / 110.0, 0.0, 1.0);
    w *= w;
    float phase = dot(p, vec3(0.019, 0.011, 0.016));
    float t = uTime * uWind.w;
    float gust = 0.55 + 0.3 * sin(t + phase) + 0.15 * sin(t * 2.7 + phase * 1.9);
    vec3 d = vec3(uWind.x, 0.0, uWind.y) * (uWind.z * w * gust);
    vec3 q = p * 0.23;
    d += (_WindFlutter * uWind.z * 0.18 * w) *
         vec3(sin(uTime * 5.1 + q.x + q.y), 0.5 * sin(uTime * 4.3 + q.z), sin(uTime * 4.7 + q.y - q.z));
    return d;
}
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#ifdef WIND
    w.xyz += Sway(w.xyz);
#endif
    vWorldPos = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * uView * w;
}
