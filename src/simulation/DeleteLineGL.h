// The prune tool's cut line, drawn over the scene between the points where the gesture started and
// where the pointer is now, for as long as the gesture lasts.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
class SceneObject;
class Scene;
} // namespace engine

namespace Verdane {

class DeleteLineGL : public engine::Component {
public:
    void SetDeleteLineVisible(bool a_bVisible);
    bool IsVisible() const;
    /// The line as it was last drawn pulses in the refusal colour for a moment: a cut the tree
    /// would not take.
    void Flash();
    bool IsFlashing() const { return bFlashing; }

    engine::Color cFlashColour{0.86f, 0.27f, 0.2f, 1.0f};
    float fFlashSeconds = 0.45f;

    /// An object with a screen-space line and this component, hidden until a gesture shows it.
    static DeleteLineGL* Build(engine::Scene& a_oScene, float a_fWidthPixels = 4.0f,
                               engine::Color a_cColour = {1.0f, 1.0f, 1.0f, 0.85f});

    engine::Weak<engine::LineRenderer> oLine;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::LineRenderer* Line();
    void StepFlash(engine::LineRenderer& a_oLine);
    void EndFlash();
    bool bFlashing = false;
    float fFlashTimer = 0.0f;
    bool bVisibleAfterFlash = false;
    engine::Color cLineColour;
};

} // namespace Verdane
