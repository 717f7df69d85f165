// How a catalogue carousel lays out and animates its cards: the gap, how far neighbours shrink and
// fade, how many cards fit across, and the snap to the chosen card.
#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace Verdane {

class CarouselSettings : public engine::Object {
public:
    float spaceBetweenImages = 0.3f;
    float unselectedFadeAmount = 0.8f;
    engine::Vector3 selectedScale{1, 1, 1};
    engine::Vector3 unselectedScale{0.7f, 0.7f, 1};
    float cardsOnScreen = 6.0f;
    // A phone held upright shows fewer, larger cards.
    float cardsOnScreenPortrait = 3.0f;
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float lerpTime = 0.5f;

    float SpaceBetweenImages() const { return spaceBetweenImages; }
    float UnselectedFadeAmount() const { return unselectedFadeAmount; }
    engine::Vector3 SelectedScale() const { return selectedScale; }
    engine::Vector3 UnselectedScale() const { return unselectedScale; }
    float CardsOnScreen() const { return cardsOnScreen; }
    /// Snap progress after t seconds: 1 at once when lerpTime is 0, else the curve, clamped to 0..1.
    float EvaluateScrollPos(float a_fSeconds) const;
};

} // namespace Verdane
