/*
 * Compares the running platform with the component's flags and, on a match, hides the object in
 * the way its type asks for. Awake supplies the platform, HidesOn picks the flag and Apply acts on
 * it.
 */
#include "core/components/HideOnStart.h"

#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void HideOnStart::Awake() { Apply(scene()->Service<engine::PlatformServices>().app().Platform()); }

bool HideOnStart::HidesOn(engine::PlatformKind a_oPlatform) const {
    switch (a_oPlatform) {
    case engine::PlatformKind::Editor:
        return editor;
    case engine::PlatformKind::Android:
        return android;
    case engine::PlatformKind::IOS:
        return iOS;
    case engine::PlatformKind::WebGL:
        return webGL;
    case engine::PlatformKind::DesktopWindows:
        return windows;
    case engine::PlatformKind::DesktopMacOS:
        return mac;
    case engine::PlatformKind::DesktopLinux:
        return false;
    }
    // A platform value outside the cases leaves the object as it is.
    return false;
}

void HideOnStart::Apply(engine::PlatformKind a_oPlatform) {
    if (!HidesOn(a_oPlatform)) return;
    switch (type) {
    case HideType::HideRenderer:
        // The object itself stays active here, unlike with Disable.
        for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
        return;
    case HideType::Disable:
        gameObject()->SetActive(false);
        return;
    case HideType::Destroy:
        break;
    // An unknown type is logged and then shares the destroy step below with Destroy.
    default:
        DebugTools::Log("Unhandled HideOnStart type encountered. Default is destroy.", "Warning");
        break;
    }
    scene()->Destroy(gameObject());
}

} // namespace TarnwickCore
