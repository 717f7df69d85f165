// The pointer icons a step can show (a tap, a swipe, a hold), one at a time, kept over a point of
// the scene or of the screen.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace Verdane {

class SetUIToWorldPos;

enum class IconType { Touch = 0, Swipe = 1, Hold = 2 };

class TutorialIconManager : public engine::Component {
public:
    static TutorialIconManager* Instance() { return instance_.Get(); }

    engine::Weak<SetUIToWorldPos> SetUIPos;
    IconType CurrentIcon = IconType::Touch;
    engine::Weak<engine::SceneObject> TouchIcon;
    engine::Weak<engine::SceneObject> SwipeIcon;
    engine::Weak<engine::SceneObject> HoldIcon;
    engine::Vector3 DebugPos;

    /// Shows only the chosen icon and keeps it over a scene point or at a screen point.
    void SetTutorialIcon(engine::Vector3 a_vPosition, bool bIsWorldSpace, IconType NewIcon);
    void TurnOffTutorialIcons() { TurnOffAllIcons(); }
    void TurnOffAllIcons();
    void TurnOnSpecificIcon(IconType a_oIcon);
    void SetUIToMove(IconType a_oIcon);
    void DebugTouch(bool bWorld) { SetTutorialIcon(DebugPos, bWorld, IconType::Touch); }
    void DebugSwipe(bool bWorld) { SetTutorialIcon(DebugPos, bWorld, IconType::Swipe); }
    void DebugHold(bool bWorld) { SetTutorialIcon(DebugPos, bWorld, IconType::Hold); }

    engine::SceneObject* Icon(IconType a_oIcon) const;

protected:
    void Awake() override { instance_ = engine::Weak<TutorialIconManager>(this); }

private:
    static inline engine::Weak<TutorialIconManager> instance_;
};

} // namespace Verdane
