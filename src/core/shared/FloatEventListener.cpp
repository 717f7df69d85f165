/*
 * Joins the variable's listener list on enable and leaves it on disable; without a variable both
 * do nothing.
 */
#include "core/shared/FloatEventListener.h"

namespace TarnwickCore {

void FloatEventListener::OnEnable() {
    if (!subscribedValue) return;
    subscribedValue->Subscribe(this);
    ValueChanged(subscribedValue->Value());
    ValueChanged01(subscribedValue->Value01());
}

void FloatEventListener::OnDisable() {
    if (!subscribedValue) return;
    // Only the current variable is left, so subscribedValue must not be swapped while enabled.
    subscribedValue->Unsubcribe(this);
}

} // namespace TarnwickCore
