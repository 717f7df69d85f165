// Using the interface from the keyboard: Tab and Shift+Tab step through the controls that can be
// used now in reading order, the arrow keys move to the nearest control that way (left and right
// change a slider), Enter or Space presses the control. A ring shows which control has the focus
// once the keyboard has been used, and goes when the mouse or a finger is used again.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Image;
class Selectable;
class SceneObject;

class KeyboardNavigation : public Component {
public:
    Color ringColor{0.91f, 0.56f, 0.12f, 1.0f};
    float ringWidth = 3.0f;      // window pixels
    float ringOutset = 4.0f;     // window pixels around the control
    float sliderStep = 0.05f;    // of the slider's range per arrow press
    // Controls below any of these objects are left alone (a carousel moves with the arrows itself).
    std::vector<Weak<SceneObject>> horizontalOwners;
    // Whether the arrow keys may start moving the focus (in play they may be turning the view);
    // Tab always may, and once the ring shows the arrows move it. None: always.
    std::function<bool()> arrowsStartFocus;

    Selectable* focused() const { return focused_.Get(); }
    void Focus(Selectable* s);
    /// The controls that can take the keyboard now, in reading order.
    std::vector<Selectable*> Candidates() const;
    void Step(int a_iDirection);
    void Move(Vector2 a_vDirection);
    void Activate();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Usable(const Selectable& s) const;
    bool OwnedHorizontally(const Selectable& s) const;
    void MakeRing();

    Weak<Selectable> focused_;
    Weak<SceneObject> ring_;
    bool showing_ = false;
};

} // namespace engine
