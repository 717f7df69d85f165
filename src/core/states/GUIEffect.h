// A phased effect on one UI graphic; it starts itself at its first frame unless told not to.
#pragma once

#include "core/states/State.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace TarnwickCore {

class GUIEffect : public State {
public:
    engine::Weak<engine::Graphic> thisUIElement;
    engine::Weak<engine::RectTransform> rectTransform;
    bool activateOnStart = true;

    void Run() { Activate(nullptr); }
    void Stop() { Deactivate(); }

protected:
    void Awake() override;
    void Start() override;
};

} // namespace TarnwickCore
