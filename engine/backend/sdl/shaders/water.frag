// Water: tinted glass with a fresnel sheen and a slow shimmer of the key light.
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
