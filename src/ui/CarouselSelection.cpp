/*
 * Keeps a row of cards centred on the chosen one by moving the content sideways: card i sits at
 * Pitch() * i and is centred when the content is at minus that. ChangeSelected records a choice
 * and updates the covers, the store's item and which cards are active, but moves nothing;
 * StartSnapping then has Update ease the content into place over the following frames. During a
 * drag DragBy moves the content while Update picks the nearest card. ChangeSize works out scale
 * and fade from the content's position, so it has to follow each move.
 */
#include "ui/CarouselSelection.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/input/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/CarouselCardCover.h"
#include "ui/CarouselSettings.h"
#include "ui/StoreCard.h"
#include "ui/StoreUI.h"

namespace Verdane {

namespace {
bool IsPlusCard(const engine::SceneObject* o) { return o && o->name().find("StorePlusCard") != std::string::npos; }
} // namespace

engine::RectTransform* CarouselSelection::Card(int a_iIndex) const {
    if (a_iIndex < 0 || a_iIndex >= CardCount()) return nullptr;
    return cardImages[static_cast<size_t>(a_iIndex)].Get();
}

void CarouselSelection::Click() {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
}

float CarouselSelection::ContentX() const {
    const engine::RectTransform* c = o_Content.Get();
    return c ? c->anchoredPosition().x : 0.0f;
}

void CarouselSelection::SetContentX(float a_fX) {
    engine::RectTransform* c = o_Content.Get();
    if (!c) return;
    c->SetAnchoredPosition({a_fX, c->anchoredPosition().y});
}

float CarouselSelection::CardsAcross() const {
    if (!settings) return 6.0f;
    const engine::Screen& s = scene()->screen();
    return s.height > s.width ? settings->cardsOnScreenPortrait : settings->CardsOnScreen();
}

void CarouselSelection::DetectCards() {
    cardImages.clear();
    std::vector<engine::Weak<engine::RectTransform>> others;
    for (const auto& child : gameObject()->children()) {
        auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt || child->IsDestroying()) continue;
        // Store cards come first, in child order; other children go to the end of the row wherever
        // they stand in the hierarchy.
        if (child->GetComponent<StoreCard>()) cardImages.push_back(rt);
        else others.push_back(rt);
    }
    cardImages.insert(cardImages.end(), others.begin(), others.end());
}

void CarouselSelection::SizeCards() {
    const engine::RectTransform* content = o_Content.Get();
    if (!content || !settings) return;
    // A page shown for the first time has not been laid out yet: lay its canvas out now.
    if (content->screenRect().width() <= 0.0f)
        for (engine::SceneObject* o = gameObject(); o; o = o->parentObject())
            if (auto* canvas = o->GetComponent<engine::Canvas>()) {
                canvas->Layout();
                break;
            }
    const float across = std::max(1.0f, CardsAcross());
    // A content 1200 pixels wide at pixel scale 2 is 600 units, so 6 cards across are 100 units
    // each. The gap comes on top: a factor of 0.3 makes the pitch 130.
    f_ImageWidth = content->screenRect().width() / std::max(0.0001f, content->pixelScale().x) / across;
    // With no width yet, iSizedForMode is left unchanged, so Update finds it different from the
    // window's mode and sizes the cards again in the next frame.
    if (f_ImageWidth <= 0.0f) return;
    f_ScreenSpaceBetweenImages = f_ImageWidth * settings->SpaceBetweenImages();
    for (const auto& c : cardImages)
        if (engine::RectTransform* rt = c.Get()) rt->sizeDelta.x = f_ImageWidth;
    const engine::Screen& s = scene()->screen();
    iSizedForMode = s.height > s.width ? 1 : 0;
}

void CarouselSelection::PlaceCards() {
    for (int i = 0; i < CardCount(); ++i)
        if (engine::RectTransform* rt = Card(i)) rt->SetAnchoredPosition({Pitch() * i, rt->anchoredPosition().y});
}

void CarouselSelection::Start() {
    if (!o_Content) o_Content = GetComponent<engine::RectTransform>();
    if (!o_ScrollView && gameObject()->parentObject()) o_ScrollView = gameObject()->parentObject();
    DetectCards();
    SizeCards();
    PlaceCards();
    UI_SwitchCurrentlySelected(0);
    ChangeSize();
    // Set last: until then the first selection makes no click, and OnEnable does not refresh a row
    // that has not been sized.
    b_StartFinished = true;
}

void CarouselSelection::OnEnable() {
    if (!b_StartFinished) return;
    if (!oStoreUI) oStoreUI = StoreUI::Instance();
    RefreshLayout();
}

void CarouselSelection::RefreshLayout() {
    DetectCards();
    PlaceCards();
    if (CardCount() == 0) return;
    if (i_CurrentlySelected >= CardCount()) {
        ChangeSelected(0);
        StartSnapping();
    }
    engine::RectTransform* chosen = Card(i_CurrentlySelected);
    // Cards added or removed can leave the index on a different card, so the chosen one is found
    // again by name. If a card is inserted ahead of index 2, the old choice is found at 3 and
    // snapped to. If the name is gone, the index stays and the card now there is used.
    if (chosen && chosen->gameObject()->name() != sLastSelected)
        for (int i = 0; i < CardCount(); ++i)
            if (Card(i) && Card(i)->gameObject()->name() == sLastSelected) {
                ChangeSelected(i);
                StartSnapping();
                break;
            }
    chosen = Card(i_CurrentlySelected);
    StoreUI* store = oStoreUI.Get() ? oStoreUI.Get() : StoreUI::Instance();
    if (!chosen || !store) return;
    if (IsPlusCard(chosen->gameObject())) return store->SetSelectedItem(nullptr);
    if (store->SelectedItem != chosen->gameObject()->name())
        if (StoreCard* card = chosen->GetComponent<StoreCard>()) store->SetSelectedItem(card);
}

void CarouselSelection::SetCover(int a_iIndex, bool a_bShown) {
    engine::RectTransform* rt = Card(a_iIndex);
    if (!rt) return;
    if (auto* cover = rt->GetComponent<CarouselCardCover>()) cover->UI_SetCarouselCoverButtonActive(a_bShown);
}

void CarouselSelection::ChangeSelected(int a_iIndex) {
    if (a_iIndex < 0 || a_iIndex >= CardCount()) return;
    // The old card's cover goes on before the index is overwritten. Choosing the same card again
    // still ends with its cover off, because switching off comes second.
    SetCover(i_CurrentlySelected, true);
    i_CurrentlySelected = a_iIndex;
    SetCover(a_iIndex, false);
    engine::RectTransform* rt = Card(a_iIndex);
    sLastSelected = rt ? rt->gameObject()->name() : std::string();
    if (StoreCard* card = rt ? rt->GetComponent<StoreCard>() : nullptr) card->UI_SetSelected();
    else if (StoreUI* store = oStoreUI.Get() ? oStoreUI.Get() : StoreUI::Instance()) store->SetSelectedItem(nullptr);
    RefreshCardVisibility();
}

void CarouselSelection::StartSnapping() {
    b_AutoMove = true;
    // Makes the next Snap take a new start and target, so a snap already under way carries on from
    // where the content is now.
    b_TargetPosSet = false;
}

void CarouselSelection::UI_SwitchCurrentlySelected(int a_iIndex) {
    if (a_iIndex >= 0 && a_iIndex < CardCount()) {
        if (b_StartFinished) Click();
        ChangeSelected(a_iIndex);
    }
    StartSnapping();
}

void CarouselSelection::UI_IncrementCurrentlySelected(int a_iStep) {
    const int j = i_CurrentlySelected + a_iStep;
    if (j >= 0 && j < CardCount()) {
        Click();
        ChangeSelected(j);
    }
    // Runs even when the step is refused at an end of the row, so a displaced row returns to the
    // current card.
    StartSnapping();
}

void CarouselSelection::UI_MouseDownForDrag() { bIsBeingDragged = true; }

void CarouselSelection::UI_MouseUpForDrag() {
    bIsBeingDragged = false;
    StartSnapping();
}

void CarouselSelection::DragBy(float a_fUnits) {
    if (!bIsBeingDragged) return;
    SetContentX(ContentX() + a_fUnits);
}

bool CarouselSelection::PointerHeld() const {
    const engine::InputState& in = scene()->input();
    return in.touchCount() > 0 || in.GetMouseButton(0);
}

void CarouselSelection::SelectNearest() {
    const engine::SceneObject* view = o_ScrollView.Get();
    const engine::RectTransform* viewRt = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    if (!viewRt) return;
    // Positions as laid out now: the content has moved since the last layout of the frame.
    const float centre = viewRt->screenRect().center().x;
    const float scale = viewRt->pixelScale().x;
    f_MinDistance = 1e30f;
    for (int i = 0; i < CardCount(); ++i) {
        // With a pitch of 130 and the content at -200, cards 0, 1 and 2 are 200, 70 and 60 units
        // from the centre, so card 2 ends up chosen. On a tie the lower index wins.
        const float x = centre + (ContentX() + Pitch() * i) * scale;
        const float d = std::fabs(x - centre);
        if (d >= f_MinDistance) continue;
        f_MinDistance = d;
        if (i != i_CurrentlySelected) ChangeSelected(i);
    }
}

void CarouselSelection::Snap(float a_fDeltaTime) {
    if (CardCount() == 0 || !settings) return;
    // Start and target are taken once per snap; the target is read from the chosen card's
    // position, so PlaceCards must have run before.
    if (!b_TargetPosSet) {
        lerpTimer = 0.0f;
        lerpStartPos = ContentX();
        engine::RectTransform* chosen = Card(i_CurrentlySelected);
        f_TargetPosition = chosen ? -chosen->anchoredPosition().x : 0.0f;
        b_TargetPosSet = true;
    }
    lerpTimer += a_fDeltaTime;
    const float p = settings->EvaluateScrollPos(lerpTimer);
    SetContentX(lerpStartPos + (f_TargetPosition - lerpStartPos) * p);
    // The exact comparison works because EvaluateScrollPos clamps to 1. The curve has to reach 1
    // for the snap to end.
    if (p == 1.0f) b_AutoMove = false;
}

void CarouselSelection::Update() {
    const engine::Screen& s = scene()->screen();
    if (iSizedForMode != (s.height > s.width ? 1 : 0)) {
        SizeCards();
        PlaceCards();
        // New card sizes change the pitch, so the content's old position no longer centres the
        // chosen card.
        StartSnapping();
    }
    // Unscaled time keeps the snap running at the same speed when the game is slowed or paused.
    const float dt = scene()->time().unscaledDeltaTime;
    if (bIsBeingDragged) {
        ChangeSize();
        // The pointer can be up without UI_MouseUpForDrag having been called. The drag then ends
        // here, and the snap starts in the next Update.
        if (!PointerHeld()) {
            bIsBeingDragged = false;
            StartSnapping();
            return;
        }
        b_AutoMove = false;
        SelectNearest();
        return;
    }
    if (!b_AutoMove) return;
    Snap(dt);
    ChangeSize();
}

void CarouselSelection::ChangeSize() {
    if (!settings) return;
    const float pitch = Pitch();
    for (int i = 0; i < CardCount(); ++i) {
        engine::RectTransform* rt = Card(i);
        if (!rt) continue;
        // Distances along the row in canvas units: the carousel's centre is where the content's 0 is.
        const float d = std::fabs(ContentX() + pitch * i);
        // 1 at the centre, 0 from a full pitch away. Half a pitch away gives 0.5: between scales
        // 0.7 and 1 that is 0.85, and a fade of 0.8 becomes an alpha of 0.9.
        const float t = pitch > 0.0f ? engine::Mathf::Clamp01(1.0f - d / pitch) : 1.0f;
        const engine::Vector3 s = engine::Vector3::Lerp(settings->UnselectedScale(), settings->SelectedScale(), t);
        rt->transform()->SetLocalScale(s);
        auto* group = rt->GetComponent<engine::CanvasGroup>();
        if (!group) group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
        group->alpha = settings->UnselectedFadeAmount() + (1.0f - settings->UnselectedFadeAmount()) * t;
    }
}

void CarouselSelection::RefreshCardVisibility() {
    const engine::RectTransform* content = o_Content.Get();
    // Half the visible width in canvas units, or a huge value without a usable scale, so that no
    // card counts as outside.
    const float half = content && content->pixelScale().x > 0 ? content->screenRect().width() / content->pixelScale().x * 0.5f : 1e9f;
    auto walk = [&](int step) {
        bool outside = false;
        for (int i = i_CurrentlySelected; i >= 0 && i < CardCount(); i += step) {
            engine::RectTransform* rt = Card(i);
            if (!rt) continue;
            if (!outside) {
                rt->gameObject()->SetActive(true);
                // Measured from the chosen card, where the row will rest after the snap. The flag
                // is set after the card is activated, so one card beyond the edge stays on: with a
                // half width of 300 and a pitch of 130, the cards 0, 130, 260 and 390 units away
                // are active.
                outside = std::fabs(Pitch() * (i - i_CurrentlySelected)) > half;
                continue;
            }
            if (!rt->gameObject()->activeSelf()) break;
            rt->gameObject()->SetActive(false);
        }
    };
    walk(1);
    walk(-1);
}

} // namespace Verdane
