/*
 * Enabling subscribes to the variable and disabling unsubscribes; without a variable both do
 * nothing.
 */
#include "core/shared/StringEventListener.h"

namespace TarnwickCore {

void StringEventListener::OnEnable() {
    if (!subscribedValue) return;
    subscribedValue->Subscribe(this);
    // Passes a copy, since a handler may set the variable and so change the stored string.
    ValueChanged(std::string(subscribedValue->Value()));
}

void StringEventListener::OnDisable() {
    if (!subscribedValue) return;
    subscribedValue->Unsubcribe(this);
}

} // namespace TarnwickCore
