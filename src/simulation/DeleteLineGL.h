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

    /// An object with a screen-space line and this component, hidden until a gesture shows it.
    static DeleteLineGL* Build(engine::Scene& a_oScene, float a_fWidthPixels = 4.0f,
                               engine::Color a_cColour = {1.0f, 1.0f, 1.0f, 0.85f});

    engine::Weak<engine::LineRenderer> oLine;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::LineRenderer* Line();
};

} // namespace Verdane
