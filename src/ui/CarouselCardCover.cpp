/*
 * Passes a press on a card's cover to the carousel on the parent object, as a request to choose
 * that card.
 */
#include "ui/CarouselCardCover.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CarouselSelection.h"
#include "ui/StoreCard.h"

namespace Verdane {

void CarouselCardCover::Start() {
    oCard = GetComponent<StoreCard>();
    oRect = GetComponent<engine::RectTransform>();
    if (engine::SceneObject* parent = gameObject()->parentObject()) oCarousel = parent->GetComponent<CarouselSelection>();
}

void CarouselCardCover::UI_SetCarouselCoverButtonActive(bool a_bOn) {
    if (engine::SceneObject* cover = oCarouselCoverButtonUI.Get()) cover->SetActive(a_bOn);
}

void CarouselCardCover::UI_SetCardAsActiveInCarouselSelection() {
    // The lookup in Start may have found no carousel, so it is tried again here.
    if (!oCarousel)
        if (engine::SceneObject* parent = gameObject()->parentObject()) oCarousel = parent->GetComponent<CarouselSelection>();
    CarouselSelection* carousel = oCarousel.Get();
    if (!carousel) return;
    // Found afresh on each press, because the row can be rebuilt in another order. With no match
    // the index kept from before is used.
    for (int i = 0; i < carousel->CardCount(); ++i)
        if (carousel->Card(i) && carousel->Card(i)->gameObject() == gameObject()) iIDInCarousel = i;
    carousel->UI_SwitchCurrentlySelected(iIDInCarousel);
}

} // namespace Verdane
