// The drawn scene copied into the window: as it is, or through an edge-aware filter (FXAA-like)
// that blends across the edges it finds and leaves flat areas alone. The filter stands in for
// multisampling on software rasterisers, where every extra sample costs CPU time.
layout(location = 0) out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;    // one pixel in texture coordinates
uniform float uSmooth;  // 1: filter, 0: plain copy
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(uScene, uv).rgb; }
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 centre = At(uv);
    if (uSmooth < 0.5) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    float nw = Luma(At(uv + vec2(-1.0, -1.0) * uTexel));
    float ne = Luma(At(uv + vec2(1.0, -1.0) * uTexel));
    float sw = Luma(At(uv + vec2(-1.0, 1.0) * uTexel));
    float se = Luma(At(uv + vec2(1.0, 1.0) * uTexel));
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    // Flat or nearly flat: nothing to smooth (most of the screen).
    if (hi - lo < max(0.0312, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    // Along the edge: the direction of least change.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (At(uv - dir * (1.0 / 6.0)) + At(uv + dir * (1.0 / 6.0)));
    vec3 wide = near * 0.5 + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
    float wideLuma = Luma(wide);
    fragColor = vec4(wideLuma < lo || wideLuma > hi ? near : wide, 1.0);
}
