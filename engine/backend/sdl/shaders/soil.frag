// Soil: darker where wet, a wet patch around the last watering point, and earth that reads as earth
// at any zoom: soft clumps of smooth value noise, a fine grain, and scattered pebbles (one per
// noise cell at most, so a pixel looks up a single cell per layer).
uniform vec4 _Color;
uniform vec4 _WetColor;
uniform float _SoilWetness;
uniform vec4 _WaterPosition;
uniform float _CircleSoftness;
uniform float _CircleRadius;
#ifdef HIGHLIGHT
uniform float _Selected;
#endif
float Hash2(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
vec2 Hash22(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yzx + 33.33);
    return fract((q.xx + q.yz) * q.zy);
}
// Value noise with a smooth (quintic) blend between the cell corners: no blocks, no seams.
float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float a = Hash2(i), b = Hash2(i + vec2(1.0, 0.0));
    float c = Hash2(i + vec2(0.0, 1.0)), d = Hash2(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
// A pebble in this cell of a grid of the given size: how much of it covers p (0..1, soft rim) and
// its lit side (-1 facing away from the light, 1 facing it). Few cells hold one.
vec2 Pebble(vec2 p, float cell, float chance, float seed) {
    vec2 g = p / cell;
    vec2 id = floor(g) + seed;
    vec2 h = Hash22(id);
    if (h.x > chance) return vec2(0.0);
    float r = mix(0.16, 0.3, h.y);
    vec2 centre = 0.5 + (Hash22(id + 17.0) - 0.5) * (1.0 - 2.0 * r) * 0.9;
    vec2 d = (fract(g) - centre) / r;
    d.x *= mix(0.8, 1.25, fract(h.y * 7.0)); // a little oval
    float dist = length(d);
    float cover = 1.0 - smoothstep(0.75, 1.0, dist);
    float lit = -dot(d, normalize(uToLight.xz + vec2(1e-4)));
    return vec2(cover, clamp(lit, -1.0, 1.0));
}
void main() {
    vec3 dry = _Color.rgb * vColor.rgb;
    vec3 wet = _WetColor.a > 0.0 ? _WetColor.rgb * vColor.rgb : dry * 0.55;
    float w = clamp(_SoilWetness, 0.0, 1.0);
    // The wet patch where the stream lands: sharp while it pours (softness near 8), fading out
    // as the softness relaxes back to 100, which means no patch at all.
    float d = length(vWorldPos.xz - _WaterPosition.xz);
    float soft = max(_CircleSoftness, 0.001);
    float pouring = 1.0 - smoothstep(8.0, 100.0, soft);
    float wetSpot = (_CircleRadius > 0.0) ? pouring * (1.0 - smoothstep(_CircleRadius * 0.6, _CircleRadius + soft * 0.5, d)) : 0.0;
    float wetness = clamp(w * 0.65 + wetSpot * 0.5, 0.0, 1.0);
    vec3 albedo = mix(dry, wet, wetness);
    // The soil's walls rise steeply where it meets the pot; sample them round the pot as well.
    vec2 p = vWorldPos.xz + vec2(0.0, vWorldPos.y * 0.7);
    float clumps = ValueNoise(p * 0.11) * 0.65 + ValueNoise(p * 0.29 + 5.3) * 0.35;
    float grain = ValueNoise(p * 1.3 + 11.0);
    albedo *= 0.86 + 0.22 * clumps + 0.1 * (grain - 0.5);
    // Pebbles: greyer and lighter than the earth, darker when wet, lit on the side towards the light.
    vec2 big = Pebble(p, 10.0, 0.16, 3.0);
    vec2 small = Pebble(p, 4.6, 0.14, 41.0);
    vec2 pebble = big.x >= small.x ? big : small;
    float stoneTone = 0.72 + 0.26 * Hash2(floor(p / 4.6) + 7.0);
    vec3 stone = mix(vec3(0.6, 0.56, 0.5), dry * 1.45, 0.5) * stoneTone * (1.0 - 0.35 * wetness);
    stone *= 0.82 + 0.3 * pebble.y;
    albedo = mix(albedo * (1.0 - 0.25 * smoothstep(0.0, 0.4, pebble.x)), stone, smoothstep(0.35, 0.8, pebble.x));
#ifdef HIGHLIGHT
    albedo += vec3(0.2, 0.18, 0.1) * _Selected;
#endif
    fragColor = vec4(Grade(Shade(albedo, SurfaceNormal())), 1.0);
}
