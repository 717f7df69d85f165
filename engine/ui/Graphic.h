// Base of everything the UI draws (images, text). A graphic fills its RectTransform's rectangle
// and is a pointer target unless raycastTarget is off.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class RectTransform;
class UIResources;

struct GraphicContext {
    UIDrawList& list;
    UIResources& resources;
    const UIRect* clip; // null when unclipped
    float groupAlpha;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Multiplied into the colour by selectables' state transitions.
    void SetTint(Color c) { tint_ = c; }
    Color tint() const { return tint_; }
    // Extra opacity used by toggles to show or hide their mark.
    void SetCrossFadeAlpha(float a) { crossFadeAlpha_ = a; }
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    // The colour actually drawn under a group opacity.
    Color FinalColor(float groupAlpha) const;

    virtual void Populate(GraphicContext& ctx) = 0;

protected:
    void Awake() override;

private:
    Color tint_ = Color::white();
    float crossFadeAlpha_ = 1.0f;
};

} // namespace engine
