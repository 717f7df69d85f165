// A slim scroll bar beside a scrolled page: it follows the page, moving it moves the page, its
// arrows say there is more above or below, and it shows only while the page is taller than its view.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ScrollRect;
class Slider;
} // namespace engine

namespace Verdane {

class PageScrollBar : public engine::Component {
public:
    engine::Weak<engine::ScrollRect> oScroll;
    engine::Weak<engine::Slider> oBar;
    engine::Weak<engine::SceneObject> oShown; // the bar and its arrows

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool bSyncing = false;
};

} // namespace Verdane
