// A sprite or plain colour filling the element: stretched, nine-sliced (rounded panels keep
// their corners at any size) or partly filled (horizontal, vertical or radial progress).
#pragma once

#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    std::optional<Sprite> sprite; // none: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Populate(GraphicContext& ctx) override;

private:
    void PopulateSimple(GraphicContext& ctx, const UIRect& r, Color32 c);
    void PopulateSliced(GraphicContext& ctx, const UIRect& r, Color32 c, float pixelScale);
    void PopulateLinearFill(GraphicContext& ctx, const UIRect& r, Color32 c);
    void PopulateRadialFill(GraphicContext& ctx, const UIRect& r, Color32 c);
    UIRect AspectRect(const UIRect& r) const;
};

} // namespace engine
