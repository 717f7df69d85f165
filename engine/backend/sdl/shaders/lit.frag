uniform vec4 _Color;
uniform float _Opacity;
uniform float _Blend;
uniform float _VertexColor;
#ifdef ALPHA_TEST
uniform float _Cutoff;
#endif
#ifdef HEIGHT_TINT
uniform vec4 _Color2;
uniform float _Color2Height;
#endif
#ifdef DRY
uniform vec4 _DryColor;
uniform float _Dryness;
#endif
#ifdef HIGHLIGHT
uniform float _Selected;
uniform float _Locked;
#endif
#ifdef GLOSS
uniform float _Gloss;
#endif
#ifdef EMISSION
uniform float _Emission;
#endif
#ifdef TEXTURE
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST; // scale (xy) and offset (zw) of the picture: bark tiles round and along a tube
#endif
// Each optional part is compiled in only for materials that use it (see GlShaders::Feature).
void main() {
#ifdef TEXTURE
    vec4 tex = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
#else
    vec4 tex = vec4(1.0);
#endif
#ifdef HEIGHT_TINT
    // A second colour blended in with height: bark that lightens from the base to the tips.
    vec4 tint = mix(_Color, _Color2, clamp(vWorldPos.y / _Color2Height, 0.0, 1.0));
#else
    vec4 tint = _Color;
#endif
    vec4 base = tint * mix(vec4(1.0), vColor, _VertexColor) * tex;
#ifdef ALPHA_TEST
    float cover = EdgeCover(base.a, _Cutoff);
#ifndef COVERAGE
    if (cover <= 0.0) discard;
#endif
#endif
    float luma = dot(base.rgb, vec3(0.3, 0.59, 0.11));
    vec3 albedo = base.rgb;
#ifdef DRY
    albedo = mix(albedo, _DryColor.rgb * (0.6 + 0.6 * luma), clamp(_Dryness, 0.0, 1.0) * 0.85);
#endif
#ifdef HIGHLIGHT
    // Held: a warm lift, gentler on pale surfaces so they do not wash out.
    albedo += vec3(0.22, 0.2, 0.1) * _Selected * (1.0 - 0.6 * luma);
    // Locked: a cool blue wash that keeps the light and dark of the surface.
    albedo = mix(albedo, vec3(0.42, 0.62, 1.0) * (0.35 + 0.9 * luma), clamp(_Locked, 0.0, 1.0) * 0.6);
#endif
    vec3 n = SurfaceNormal();
    vec3 c = Shade(albedo, n);
#ifdef EMISSION
    c = mix(c, albedo, clamp(_Emission, 0.0, 1.0)); // emissive: a lantern's window
#endif
#ifdef GLOSS
    // Glaze: the sky and ground mirrored, stronger towards the silhouette, and a bright streak where the
    // key light would reflect off an upright wall (a glazed pot reads by its reflections more than by
    // its highlight from above). The vertex alpha says where the glaze stops: a raw clay foot stays matt.
    float gloss = _Gloss * mix(1.0, vColor.a, _VertexColor);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 r = reflect(-v, n);
    float fres = 0.12 + 0.88 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec3 env = mix(uAmbientGround * 0.7, uAmbientSky * 1.4 + vec3(0.06), smoothstep(-0.15, 0.35, r.y));
    vec3 streakDir = normalize(vec3(uToLight.x, 0.3, uToLight.z));
    float streak = pow(clamp(dot(r, streakDir), 0.0, 1.0), 14.0);
    float spec = pow(clamp(dot(r, uToLight), 0.0, 1.0), 60.0);
    c = mix(c, c * 0.8 + env * 0.6, fres * gloss) + uLightColor * (streak * 0.45 + spec * 0.6) * gloss;
#endif
#ifdef HIGHLIGHT
    // Held: a warm glow round the silhouette; locked: a faint cold one.
    float edge = pow(1.0 - clamp(dot(n, normalize(uCameraPos - vWorldPos)), 0.0, 1.0), 2.0);
    c += vec3(1.0, 0.8, 0.45) * _Selected * (0.02 + 0.35 * edge) + vec3(0.25, 0.45, 0.9) * _Locked * (0.05 + 0.35 * edge);
#endif
#ifdef ALPHA_TEST
    fragColor = EdgeColour(Grade(c), _Blend > 0.5 ? cover * _Opacity : cover);
#else
    fragColor = vec4(Grade(c), _Blend > 0.5 ? base.a * _Opacity : 1.0);
#endif
}
