// Background: a screen-space gradient from two colour pairs, with the lower part of the screen
// fading into the colour below the horizon and a soft vignette. The mesh is a grid over the whole
// screen in clip space (MeshBuilder::ScreenGrid) at the far plane, and the colour is worked out at
// its corners: the gradient is smooth, so the rasteriser's blend between them is all a pixel costs.
layout(location = 0) in vec3 aPos;
uniform vec4 _Gradient1Colour1;
uniform vec4 _Gradient1Colour2;
uniform vec4 _Gradient2Colour1;
uniform vec4 _Gradient2Colour2;
uniform vec4 _BelowColour;
uniform float _BelowHeight;
out vec3 vGradient;
void main() {
    vec2 uv = aPos.xy * 0.5 + 0.5;
    vec3 g1 = mix(_Gradient1Colour2.rgb, _Gradient1Colour1.rgb, uv.y);
    vec3 g2 = mix(_Gradient2Colour2.rgb, _Gradient2Colour1.rgb, uv.y);
    float across = clamp(uv.x * 0.7 + (1.0 - uv.y) * 0.3, 0.0, 1.0);
    vec3 c = mix(g1, g2, across);
    float below = (1.0 - smoothstep(0.0, max(_BelowHeight, 0.001), uv.y)) * _BelowColour.a;
    c = mix(c, _BelowColour.rgb, below);
    // A soft vignette keeps the eye on the pot.
    vec2 q = uv - 0.5;
    vGradient = c * (1.0 - 0.18 * dot(q, q) * 2.0);
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
