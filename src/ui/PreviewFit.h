// How large an orthographic view must be to show a catalogue item whole: an authored size suits
// most items, but a tall or wide one (a cascade pot, a long bridge) would be cut at the picture's
// edge, so the view grows to take it in. Measured from the item's meshes as they are posed now;
// an item that turns about an axis is measured over the whole turn.
#pragma once

namespace engine {
class Camera;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class PreviewFit {
public:
    /// The half height of the camera's view (at least a_fAuthored) that holds every mesh under
    /// a_item with a_fMargin to spare (1.1: a tenth), for a picture of a_fAspect (width / height).
    /// With a_turnAxis the item turns about that transform's up axis through its position.
    static float OrthoSize(const engine::Camera& a_camera, const engine::SceneObject& a_item, float a_fAspect,
                           float a_fAuthored, const engine::Transform* a_turnAxis, float a_fMargin = 1.1f);
};

} // namespace Verdane
