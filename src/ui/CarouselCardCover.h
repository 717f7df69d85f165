// A control laid over a catalogue card while it is not the chosen one: pressing a card beside the
// centre chooses it (and snaps it to the centre) rather than pressing its buttons.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace Verdane {

class CarouselSelection;
class StoreCard;

class CarouselCardCover : public engine::Component {
public:
    engine::Weak<engine::SceneObject> oCarouselCoverButtonUI;
    int iIDInCarousel = 0;

    void UI_SetCarouselCoverButtonActive(bool a_bOn);
    void UI_SetCardAsActiveInCarouselSelection();

protected:
    void Start() override;

private:
    engine::Weak<StoreCard> oCard;
    engine::Weak<engine::RectTransform> oRect;
    engine::Weak<CarouselSelection> oCarousel;
};

} // namespace Verdane
