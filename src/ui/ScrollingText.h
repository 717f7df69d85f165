// The credits scroller: a text that rolls upwards at a steady speed and wraps after its own height
// (a copy of it below makes the roll seamless), and that the player can drag up and down.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace Verdane {

class ScrollingText : public engine::Component {
public:
    engine::Weak<engine::Text> o_TextComponent;
    float f_ScrollSpeed = 25.0f;
    engine::Weak<engine::Text> o_TextClone;
    engine::Weak<engine::RectTransform> o_TextRect;
    float f_Height = 0.0f;
    float f_ScrollPosition = 0.0f;
    engine::Vector3 v_StartPosition;
    bool b_Active = false;
    float fStartY = 1400.0f;
    float fOriginalTouchPos = 0.0f;
    float fOriginalScrollPos = 0.0f;

    void SwitchActive(bool b_Input);
    void ResetPosition() { f_ScrollPosition = fStartY; }
    /// One frame of the roll with this frame time; Update calls it.
    void Step(float a_fDeltaTime);

    /// The scroller on the scene object "CreditsMask", switched on or off; nothing without one.
    static void SwitchCredits(engine::Scene& a_scene, bool a_bOn);

protected:
    void Start() override;
    void Update() override;

private:
    void SetUp();
    float PointerHeight() const; // canvas units
    void Place();
    bool bSetUp = false;
};

} // namespace Verdane
