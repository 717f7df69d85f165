/*
 * Draws pictures for store cards that have no icon, at most one per frame, while the store screen
 * is visible. Update closes the picture begun in the previous frame, then NextCard chooses a card
 * and Begin poses its item before the camera with a new render target. End records the card in
 * l_oDone, which keeps it from being chosen again.
 */
#include "ui/CardPictures.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "ui/CarouselSelection.h"
#include "ui/PreviewFit.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"
#include "ui/UIScreen.h"

namespace Verdane {

namespace {
// Changes the object and all its descendants, since SetLayer is called on each object separately.
void SetLayerRecursively(engine::SceneObject& o, int a_iLayer) {
    o.SetLayer(a_iLayer);
    for (const auto& c : o.children()) SetLayerRecursively(*c, a_iLayer);
}
} // namespace

// Counts inactive cards too, although NextCard passes over them, so this can stay above zero while
// nothing is being drawn.
int CardPictures::Waiting() const {
    const StoreUI* store = oStoreUI.Get();
    if (!store) return 0;
    int n = 0;
    for (StoreCard* c : store->AllCards())
        n += !c->HasIcon() && std::find(l_oDone.begin(), l_oDone.end(), engine::Weak<StoreCard>(c)) == l_oDone.end() ? 1 : 0;
    return n;
}

StoreCard* CardPictures::NextCard() const {
    const StoreUI* store = oStoreUI.Get();
    if (!store) return nullptr;
    StoreCard* best = nullptr;
    int bestDistance = 1 << 30;
    for (StoreCard* c : store->AllCards()) {
        if (c->HasIcon() || !c->gameObject()->activeInHierarchy()) continue;
        if (std::find(l_oDone.begin(), l_oDone.end(), engine::Weak<StoreCard>(c)) != l_oDone.end()) continue;
        const CarouselSelection* carousel = c->oCarouselSelection.Get();
        int index = 0;
        for (int i = 0; carousel && i < carousel->CardCount(); ++i)
            if (carousel->Card(i) && carousel->Card(i)->gameObject() == c->gameObject()) index = i;
        const int distance = carousel ? std::abs(index - carousel->i_CurrentlySelected) : 0;
        // The card nearest its carousel's selection wins, and a card without a carousel counts as
        // distance 0. The comparison is strict, so with card 3 selected, cards 2 and 4 tie at 1
        // and the one listed first is kept.
        if (distance < bestDistance) best = c, bestDistance = distance;
    }
    return best;
}

void CardPictures::Begin(StoreCard& a_oCard) {
    engine::Camera* cam = oCamera.Get();
    engine::Transform* holder = tHolder;
    const StoreUI* store = oStoreUI.Get();
    if (!cam || !holder || !store) return;
    engine::SceneObject* item = scene()->Instantiate(a_oCard.oObjectTemplate, holder);
    // Leaving here sets no oDrawing, so the card is not marked done and can be chosen again next
    // frame.
    if (!item) return;
    SetLayerRecursively(*item, kLayer);
    if (engine::Transform* root = holder->parent()) StoreUI::PoseRoot(*root, *item, store->PoseFor(a_oCard.oType));
    // The list keeps each target alive after this call, and the unique_ptr keeps its address fixed
    // when the list grows.
    l_oTargets.push_back(std::make_unique<engine::RenderTarget>(iSize, iSize));
    cam->targetTexture = l_oTargets.back().get();
    cam->orthographicSize = PreviewFit::OrthoSize(*cam, *item, 1.0f, a_oCard.oType == StoreCardType::POT ? fPotOrthoSize : fItemOrthoSize, nullptr);
    cam->SetEnabled(true);
    a_oCard.SetPicture(scene()->Service<engine::UIResources>().AddRenderTarget(*l_oTargets.back()));
    oDrawing = &a_oCard;
    oInstance = item;
}

void CardPictures::End() {
    // Hidden at once: it is freed only at the end of the frame, after the next picture is drawn.
    if (engine::SceneObject* item = oInstance.Get()) {
        item->SetActive(false);
        scene()->Destroy(item);
    }
    if (engine::Camera* cam = oCamera.Get()) cam->SetEnabled(false);
    // Must come before oDrawing is cleared, or the card would not be recorded.
    l_oDone.push_back(oDrawing);
    oDrawing = {};
    oInstance = {};
}

void CardPictures::Update() {
    // The picture started last frame was drawn at the end of it.
    if (oDrawing) End();
    const StoreUI* store = oStoreUI.Get();
    const UIScreen* screen = store ? store->oScreen.Get() : nullptr;
    // Checked after End, so a picture already begun is still finished when the store is hidden;
    // only new ones wait.
    if (!screen || engine::CanvasGroup::AlphaAt(screen->gameObject()) <= 0.0f) return;
    if (StoreCard* next = NextCard()) Begin(*next);
}

} // namespace Verdane
