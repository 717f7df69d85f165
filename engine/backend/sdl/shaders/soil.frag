// Soil: darker where wet, a wet patch around the last watering point, and a fine speckle so
// flat faces read as earth.
uniform vec4 _Color;
uniform vec4 _WetColor;
uniform float _SoilWetness;
uniform vec4 _WaterPosition;
uniform float _CircleSoftness;
uniform float _CircleRadius;
#ifdef HIGHLIGHT
uniform float _Selected;
#endif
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
    float pouring = 1.0 - smoothstep(8.0, 100.0, soft);
    float wetSpot = (_CircleRadius > 0.0) ? pouring * (1.0 - smoothstep(_CircleRadius * 0.6, _CircleRadius + soft * 0.5, d)) : 0.0;
    vec3 albedo = mix(dry, wet, clamp(w * 0.65 + wetSpot * 0.5, 0.0, 1.0));
    float grain = Hash(floor(vWorldPos * 0.4));
    albedo *= 0.94 + 0.1 * grain;
#ifdef HIGHLIGHT
    albedo += vec3(0.2, 0.18, 0.1) * _Selected;
#endif
    fragColor = vec4(Grade(Shade(albedo, SurfaceNormal())), 1.0);
}
