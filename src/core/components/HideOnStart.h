// Hides its object at creation on the platforms chosen: destroys it, deactivates it, or switches
// off its renderers.
#pragma once

#include "engine/platform/AppInfo.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

enum class HideType { Destroy = 0, Disable = 1, HideRenderer = 2 };

class HideOnStart : public engine::Component {
public:
    bool editor = true;
    bool android = true;
    bool iOS = true;
    bool windows = true;
    bool mac = true;
    bool webGL = true;
    HideType type = HideType::Destroy;

    /// Whether this platform is one of the chosen ones (a Linux desktop is none of them).
    bool HidesOn(engine::PlatformKind a_oPlatform) const;
    /// Hides as chosen when the platform is one of the chosen ones; the creation step calls it.
    void Apply(engine::PlatformKind a_oPlatform);

protected:
    void Awake() override;
};

} // namespace TarnwickCore
