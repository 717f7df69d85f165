// Foliage. The two leaf tones run from the shaded, lower parts (vertex shade, dark) to the lit top,
// broken up by the species' leaf picture sampled in world space ("_TextureStrength" is how much of
// it shows) and shifted per cluster by "_Random". Dry soil browns the leaves ("_Dryness" is
// 1 - water, so a pot that is only half empty stays green) and a finished watering makes them glow
// for a moment ("_CompletedWatering"). Light wraps far round the clusters and shines through them
// from behind, as it does through thin leaves.
uniform vec4 _Colour1;
uniform vec4 _Colour2;
uniform float _Random;
uniform float _TextureStrength;
uniform int _CompletedWatering;
uniform float _Opacity;
uniform float _Blend;
uniform sampler2D _Texture;
#ifdef DRY
uniform vec4 _DryColor;
uniform float _Dryness;
#endif
#ifdef HIGHLIGHT
uniform float _Selected;
#endif
#ifdef ALPHA_TEST
// The cut-out cards: their picture's outline, veins and edges. The solid core has none.
uniform float _Cutoff;
uniform sampler2D _MainTex;
#endif
void main() {
#ifdef ALPHA_TEST
    vec4 card = texture(_MainTex, vUV);
    float cover = EdgeCover(card.a, _Cutoff);
#ifndef COVERAGE
    if (cover <= 0.0) discard;
#endif
#endif
    float shade = vColor.r;
    float mottle = texture(_Texture, vWorldPos.xz * 0.045 + vec2(_Random * 13.0, vWorldPos.y * 0.03)).a;
    float t = clamp(shade * 1.25 - 0.35 + _Random * 2.5 + (mottle - 0.5) * clamp(_TextureStrength * 14.0, 0.0, 0.7),
                    0.0, 1.0);
    vec3 albedo = mix(_Colour1.rgb, _Colour2.rgb, t) * (0.66 + 0.3 * shade);
#ifdef ALPHA_TEST
    // The card picture's veins and edges, normalised so a light grey leaf keeps the tone.
    albedo *= card.rgb * 1.12;
#endif
#ifdef DRY
    float dry = smoothstep(0.55, 1.0, clamp(_Dryness, 0.0, 1.0));
    float luma = dot(albedo, vec3(0.3, 0.59, 0.11));
    albedo = mix(albedo, _DryColor.rgb * (0.55 + 0.9 * luma), dry * 0.9);
#endif
    vec3 n = SurfaceNormal();
    vec3 c = Shade(albedo, n);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float through = pow(clamp(dot(-v, uToLight), 0.0, 1.0), 3.0) * 0.35;
    c += albedo * uLightColor * through;
    if (_CompletedWatering != 0) {
        float pulse = 0.5 + 0.5 * sin(uTime * 9.0);
        c = mix(c, c * 1.25 + vec3(0.1, 0.16, 0.2), 0.55 + 0.45 * pulse);
    }
#ifdef HIGHLIGHT
    c += vec3(0.22, 0.2, 0.1) * _Selected;
#endif
    // A tree fading away (the main menu's delete slider) blends; at rest it is opaque.
    float a = _Blend > 0.5 ? _Opacity : 1.0;
#ifdef ALPHA_TEST
    fragColor = EdgeColour(Grade(c), a * cover);
#else
    fragColor = vec4(Grade(c), a);
#endif
}
