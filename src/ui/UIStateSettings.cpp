/*
 * Applies a state's background colours when it turns on; turning it off leaves the colours as they
 * are.
 */
#include "ui/UIStateSettings.h"

#include "ambience/BackgroundColour.h"

namespace Verdane {

void UIStateSettings::SetActive(bool a_bOn) const {
    if (!a_bOn || !bSetBGColourOnActive || !oBackgroundColour) return;
    if (BackgroundColourLerping* b = BackgroundColourLerping::Instance()) b->SetColour(oBackgroundColour->oGradientColours());
}

} // namespace Verdane
