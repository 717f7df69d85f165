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
