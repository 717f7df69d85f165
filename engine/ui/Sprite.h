// A rectangle of a UI texture, with the nine-slice border used by sliced images.
#pragma once

#include "engine/math/Vector4.h"

namespace engine {

struct Sprite {
    int textureId = 0;
    // Texture coordinates of the sprite's corners: (u0, v0) bottom-left, (u1, v1) top-right.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float width = 1, height = 1;  // in texture pixels
    // Nine-slice border in texture pixels: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Texture pixels per canvas unit; 2 means the sprite was drawn at twice the reference size.
    float pixelsPerUnit = 1;

    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

} // namespace engine
