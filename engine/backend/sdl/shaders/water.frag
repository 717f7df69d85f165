// Water: a surface that mirrors the background's colours (more of them at grazing angles), slow
// ripples that move the mirrored light, the key light's glint, and a bright rim where the water
// meets the pot. The vertex alpha says how near the pot's edge a point lies (0 in the middle, 1 at
// the edge), whatever the pot's shape; the vertex colour is the soil's, tinting the water a little.
uniform vec4 _Color;
uniform float _Opacity;
uniform vec4 _SkyColour;     // the background overhead, mirrored straight up
uniform vec4 _HorizonColour; // and low down, mirrored at grazing angles
uniform vec4 _RimColour;     // rgb, and a: how bright the rim is
void main() {
    vec3 n = vec3(0.0, 1.0, 0.0);
    vec2 p = vWorldPos.xz * 0.08;
    n.x += 0.06 * sin(p.x * 3.0 + uTime * 0.9) + 0.04 * sin(p.y * 5.0 - uTime * 1.3);
    n.z += 0.06 * sin(p.y * 3.3 + uTime * 0.7) + 0.04 * sin(p.x * 4.1 + uTime * 1.1);
    n = normalize(n);
    vec3 v = normalize(uCameraPos - vWorldPos);
    float fres = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    vec3 r = reflect(-v, n);
    vec3 above = _SkyColour.a > 0.0 ? _SkyColour.rgb : uAmbientSky;
    vec3 low = _HorizonColour.a > 0.0 ? _HorizonColour.rgb : mix(uAmbientSky, uAmbientGround, 0.3);
    vec3 mirrored = mix(low, above, smoothstep(0.05, 0.75, r.y));
    vec3 body = Shade(_Color.rgb * vColor.rgb, n) * 0.8;
    float reflectance = 0.1 + 0.55 * fres;
    vec3 h = normalize(uToLight + v);
    float spec = pow(clamp(dot(n, h), 0.0, 1.0), 90.0);
    vec3 c = mix(body, mirrored, reflectance) + uLightColor * spec * 0.7;
    // The rim: a thin bright line at the very edge, a softer glow just inside it.
    float edge = vColor.a;
    float line = smoothstep(0.9, 0.985, edge);
    float glow = smoothstep(0.7, 0.97, edge) * 0.35;
    float rim = clamp(line + glow, 0.0, 1.0) * _RimColour.a;
    c = mix(c, _RimColour.rgb, rim * 0.6);
    float alpha = _Color.a + fres * 0.3 + reflectance * 0.25 + rim * 0.35;
    fragColor = vec4(Grade(c), clamp(alpha * _Opacity, 0.0, 1.0));
}
