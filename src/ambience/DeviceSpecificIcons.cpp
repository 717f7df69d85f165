/*
 * Hides the iOS icon and shows the Android one of each pair, once, at Start.
 */
#include "ambience/DeviceSpecificIcons.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Verdane {

void DeviceSpecificIcons::Start() {
    // Icons beyond the shorter list have no counterpart and stay as they are.
    const size_t pairs = std::min(IOSIcons.size(), AndroidIcons.size());
    for (size_t i = 0; i < pairs; ++i) {
        if (engine::SceneObject* ios = IOSIcons[i].Get()) ios->SetActive(false);
        if (engine::SceneObject* android = AndroidIcons[i].Get()) android->SetActive(true);
    }
}

} // namespace Verdane
