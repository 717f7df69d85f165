// Cut-out edges that are smooth instead of stair-stepped. The picture's alpha is turned into how
// much of the pixel the shape covers, about one pixel wide across the cut-off wherever the card
// lies. With multisampling (COVERAGE) that covers the samples (alpha to coverage); without it
// the edge blends over what lies behind, premultiplied, so the blend never darkens it.
float EdgeCover(float alpha, float cutoff) {
    float width = max(fwidth(alpha), 1e-3);
    return clamp((alpha - cutoff) / width + 0.5, 0.0, 1.0);
}
vec4 EdgeColour(vec3 colour, float cover) {
#ifdef COVERAGE
    return vec4(colour, cover);
#else
    return vec4(colour * cover, cover);
#endif
}
