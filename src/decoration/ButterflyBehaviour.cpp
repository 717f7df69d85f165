/*
 * Takes over the walker's movement by disabling it at the start and stepping it from here, if one
 * is set.
 */
#include "decoration/ButterflyBehaviour.h"

#include "ambience/SplineWalker.h"

namespace Verdane {

void ButterflyBehaviour::Start() {
    if (SplineWalker* walker = oBirdSpline.Get()) walker->SetEnabled(false);
}

void ButterflyBehaviour::Update() {
    if (SplineWalker* walker = oBirdSpline.Get()) walker->HandleSplineMovement();
}

} // namespace Verdane
