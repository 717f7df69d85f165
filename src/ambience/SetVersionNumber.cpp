#include "ambience/SetVersionNumber.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace Verdane {

// Made by the assembly with its lead text set after creation, so the text is written at the start.
void SetVersionNumber::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = sPreText + scene()->Service<engine::PlatformServices>().app().Version();
}

} // namespace Verdane
