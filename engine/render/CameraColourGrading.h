// The colour correction of a camera's picture, on the camera's object: how saturated the scene
// looks (1 as authored, 0 grey). The interface drawn over the scene is not graded.
//
// Desaturation is a linear map of the colour, and so is alpha blending, so the device applies it
// to every fragment as it is drawn: the picture is the same as grading the finished frame, without
// a second full-screen pass or giving up the window's multisampling.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class CameraColourGrading : public Component {
public:
    float saturation = 1.0f;
};

} // namespace engine
