/*
 * Fills the catalogue with cards, switches its three pages and shows the chosen item in the
 * preview. LoadCards makes the cards through MakeCard and keeps weak references in three lists,
 * which locking, unlocking and removal walk later. A page change starts at a tab, through
 * TabHandler, or at a UI state, through OnStateEntered and SetStoreLayout; StorePageChanged does
 * the switch and records the shown page. SetSelectedItem makes an item's preview under a shared
 * holder and frames it, while Update turns that holder and switches the camera with the screen's
 * visibility.
 */
#include "ui/StoreUI.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/audio/AudioManager.h"
#include "decoration/PreviewSettings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeType.h"
#include "simulation/TreeTypeManager.h"
#include "ui/CarouselSelection.h"
#include "ui/PreviewFit.h"
#include "ui/StoreCard.h"
#include "ui/UIScreen.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {
constexpr const char* kDecorationFolder = "Prefabs/Decorations";
constexpr const char* kTimedUnlockFolder = "Prefabs/TimedUnlockDecorations";
constexpr const char* kPotFolder = "Prefabs/Pots";

// Walks the whole subtree, so that no nested part of an item stays on its former layer.
void SetLayerRecursively(engine::SceneObject& o, int a_iLayer) {
    o.SetLayer(a_iLayer);
    for (const auto& c : o.children()) SetLayerRecursively(*c, a_iLayer);
}

// NEUTRAL borrows the decoration page and NONE has no page. The result is also null when the page
// object is gone, so callers check it.
engine::SceneObject* Page(StoreLayout a_eLayout, const StoreUI& s) {
    switch (a_eLayout) {
    case StoreLayout::POTS: return s.oPotOptions.Get();
    case StoreLayout::DECORATIONS:
    case StoreLayout::NEUTRAL: return s.oDecorationOptions.Get();
    case StoreLayout::TREES: return s.oTreeOptions.Get();
    case StoreLayout::NONE: break;
    }
    return nullptr;
}
} // namespace

void StoreUI::Awake() {
    BehaviourExtended::Awake();
    // The cards come first; the screen registers only once they exist.
    LoadCards();
    // An earlier instance that is still alive wins, and this one removes its own object. Once the
    // earlier one has been destroyed its weak reference reads null, so a newly loaded catalogue
    // can register.
    if (StoreUI* other = _instance.Get(); other && other != this) {
        scene()->Destroy(gameObject());
        return;
    }
    _instance = this;
}

StoreCard* StoreUI::MakeCard(const engine::Template& a_oTemplate, StoreCardType a_eType, engine::Transform* a_tParent,
                             const std::string& a_sId) {
    // Null covers a missing parent, a template without a builder, a failed instantiation and a
    // missing component. Callers skip such an item, so the card template and the parents must be
    // set before LoadCards runs.
    if (!a_tParent || !oStoreCardTemplate.build) return nullptr;
    engine::SceneObject* o = scene()->Instantiate(oStoreCardTemplate, a_tParent);
    StoreCard* card = o ? o->GetComponent<StoreCard>() : nullptr;
    if (!card) return nullptr;
    card->Initialise(a_oTemplate, a_eType, a_tParent, a_sId);
    // Looked up by the card's own id after Initialise, because decorations and pots pass an empty
    // a_sId.
    if (engine::Text* caption = card->ui_tCaption.Get()) caption->text = CaptionFor(card->sItemID);
    return card;
}

void StoreUI::LoadCards() {
    if (bLoaded) return;
    // Set before the work, so a second call cannot add every card twice.
    bLoaded = true;
    const engine::Resources& res = scene()->resources();
    for (const engine::Template* t : res.LoadAllTemplates(kDecorationFolder))
        if (StoreCard* c = MakeCard(*t, StoreCardType::DECORATION, tDecorationCardParent, "")) l_oDecorationCards.push_back(c);
    // Decorations the tree earns with age are offered too, locked until then.
    for (const engine::Template* t : res.LoadAllTemplates(kTimedUnlockFolder))
        if (StoreCard* c = MakeCard(*t, StoreCardType::DECORATION, tDecorationCardParent, "")) {
            // An item without an entry needs 0 hours.
            auto it = m_oUnlockHours.find(c->sItemID);
            c->fUnlockHours = it != m_oUnlockHours.end() ? it->second : 0.0;
            if (engine::Text* t = c->ui_tLockedText.Get()) {
                char line[96];
                // Part days round up, so the text does not name a day before the unlock: 100 hours
                // is 4.17 days and reads as 5. sLockedFormat is used as a printf format with one
                // int argument, so it must keep a single %d. Text beyond 95 characters is cut off.
                std::snprintf(line, sizeof line, sLockedFormat.c_str(), static_cast<int>(std::ceil(c->fUnlockHours / 24.0)));
                t->text = line;
            }
            l_oDecorationCards.push_back(c);
        }
    for (const engine::Template* t : res.LoadAllTemplates(kPotFolder))
        if (StoreCard* c = MakeCard(*t, StoreCardType::POT, tPotCardParent, "")) l_oPotCards.push_back(c);
    for (const auto& type : res.LoadAll<TreeType>(TreeTypeManager::sTreeTypeFolder)) {
        if (!type || !type->bShowInCatalogue) continue;
        // A tree passes its type's name as the id, since the card is built from the preview
        // template rather than from the type itself.
        if (StoreCard* c = MakeCard(type->oPreviewTemplate, StoreCardType::TREE, tTreeCardParent, type->name()))
            l_oTreeCards.push_back(c);
    }
}

void StoreUI::Start() {
    // The toggle is set silently and the handler called directly. The first page is then shown
    // once, whether or not the toggle was already on.
    if (engine::Toggle* t = ui_toDecoration.Get()) t->SetIsOnWithoutNotify(true);
    UI_DecorationButtonToggle(true);
}

std::vector<StoreCard*> StoreUI::AllCards() const {
    std::vector<StoreCard*> out;
    for (const auto* list : {&l_oDecorationCards, &l_oPotCards, &l_oTreeCards})
        for (const auto& c : *list)
            if (StoreCard* card = c.Get()) out.push_back(card);
    return out;
}

void StoreUI::StorePageChanged(StoreLayout a_eLayout) {
    if (engine::SceneObject* o = oDecorationOptions.Get()) o->SetActive(a_eLayout == StoreLayout::DECORATIONS);
    if (engine::SceneObject* o = oPotOptions.Get()) o->SetActive(a_eLayout == StoreLayout::POTS);
    if (engine::SceneObject* o = oTreeOptions.Get()) o->SetActive(a_eLayout == StoreLayout::TREES);
    // NEUTRAL switches all three pages off above, so it is recorded as no page shown.
    eShownPage = a_eLayout == StoreLayout::NEUTRAL ? StoreLayout::NONE : a_eLayout;
    const UIStateManager* states = scene()->FindObjectOfType<UIStateManager>();
    const UIState* current = states ? states->CurrentState() : nullptr;
    // Choosing a species forces the tree page. Leaving the last page alone in that state lets the
    // catalogue reopen later where the player had left it.
    if (!current || current->StateName() != UIStates::ContinueGameTrees) oLastStoreLayout = a_eLayout;
}

void StoreUI::TabHandler(bool a_bOn, StoreLayout a_eLayout) {
    if (!a_bOn) {
        // The shown page's tab stays chosen: pressing it again is no way to a page-less screen.
        engine::Toggle* tab = a_eLayout == StoreLayout::POTS ? ui_toPots.Get()
                              : a_eLayout == StoreLayout::TREES ? ui_toTrees.Get() : ui_toDecoration.Get();
        if (tab && eShownPage == a_eLayout) tab->SetIsOnWithoutNotify(true);
        return;
    }
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip("MenuClick", true);
    // The other tabs go off silently. With pots pressed while decorations show, a notification
    // would re-enter this method for decorations with false; eShownPage would still name that
    // page, and the branch above would switch its tab on again.
    for (auto [tab, layout] : {std::pair{ui_toDecoration.Get(), StoreLayout::DECORATIONS}, std::pair{ui_toPots.Get(), StoreLayout::POTS},
                               std::pair{ui_toTrees.Get(), StoreLayout::TREES}})
        if (tab && layout != a_eLayout) tab->SetIsOnWithoutNotify(false);
    StorePageChanged(a_eLayout);
    RefreshCarousel(a_eLayout);
}

void StoreUI::UI_DecorationButtonToggle(bool a_bOn) { TabHandler(a_bOn, StoreLayout::DECORATIONS); }
void StoreUI::UI_PotButtonToggle(bool a_bOn) { TabHandler(a_bOn, StoreLayout::POTS); }
void StoreUI::UI_TreeButtonToggle(bool a_bOn) { TabHandler(a_bOn, StoreLayout::TREES); }

void StoreUI::RefreshCarousel(StoreLayout a_eLayout) {
    engine::SceneObject* page = Page(a_eLayout, *this);
    if (!page) return;
    // The search includes inactive objects, so the carousel is found even on a hidden page.
    if (auto* carousel = page->GetComponentInChildren<CarouselSelection>(true)) carousel->RefreshLayout();
}

void StoreUI::SetStoreLayout(StoreLayout a_eLayout, bool a_bTogglesOn) {
    // The flag stands for free browsing: true remembers the page and shows the tabs and close
    // button, false hides them and keeps the remembered page.
    if (a_bTogglesOn) oLastStoreLayout = a_eLayout;
    for (auto [tab, layout] : {std::pair{ui_toDecoration.Get(), StoreLayout::DECORATIONS}, std::pair{ui_toPots.Get(), StoreLayout::POTS},
                               std::pair{ui_toTrees.Get(), StoreLayout::TREES}}) {
        if (!tab) continue;
        if (layout == a_eLayout) tab->SetIsOn(true); // a tab that changes to on switches the page
        else tab->SetIsOnWithoutNotify(false);
    }
    // A page asked for while its tab was on already is shown all the same.
    if (eShownPage != a_eLayout && a_eLayout != StoreLayout::NEUTRAL) StorePageChanged(a_eLayout);
    RefreshCarousel(a_eLayout);
    for (engine::Toggle* tab : {ui_toDecoration.Get(), ui_toPots.Get(), ui_toTrees.Get()})
        if (tab) tab->gameObject()->SetActive(a_bTogglesOn);
    if (engine::SceneObject* close = oCloseButton.Get()) close->SetActive(a_bTogglesOn);
}

void StoreUI::ToggleTreeStoreUI(bool a_bOn) {
    for (const auto& c : l_oTreeCards)
        if (StoreCard* card = c.Get()) card->ToggleTreeStoreUI(a_bOn);
}

void StoreUI::OnStateEntered(UIStates a_eState) {
    // Locks are brought up to the tree's age on every entry, before a page is shown. Without a
    // clock they stay as they were.
    if (const TimeManager* clock = TimeManager::Instance()) RefreshLocks(clock->GetTreeAge());
    if (engine::Text* heading = ui_tHeading.Get()) heading->text = a_eState == UIStates::ContinueGameTrees ? sChooseTreeText : std::string();
    switch (a_eState) {
    case UIStates::Store:
        // Only Store and ContinueGameTrees set this mode of the tree cards; the other states keep
        // whichever was set last.
        ToggleTreeStoreUI(true);
        SetStoreLayout(LastStoreLayout(), true);
        break;
    case UIStates::ContinueGamePots: SetStoreLayout(StoreLayout::POTS, true); break;
    case UIStates::ContinueGameTrees:
        ToggleTreeStoreUI(false);
        SetStoreLayout(StoreLayout::TREES, false);
        break;
    case UIStates::InGameDecoration: SetToLastStoreLayout(); break;
    default: break;
    }
}

void StoreUI::RefreshLocks(double a_fTreeAgeHours) {
    for (const auto& c : l_oDecorationCards)
        if (StoreCard* card = c.Get()) card->RefreshLock(a_fTreeAgeHours);
}

engine::SceneObject* StoreUI::CreatePreviewObject(const engine::Template& a_oTemplate) {
    engine::Transform* holder = tPreviewObject;
    if (!holder) return nullptr;
    engine::SceneObject* o = scene()->Instantiate(a_oTemplate, holder);
    if (!o) return nullptr;
    // Handed back inactive; SetSelectedItem switches on the one it shows.
    o->SetActive(false);
    SetLayerRecursively(*o, kPreviewLayer);
    return o;
}

std::string StoreUI::CaptionFor(const std::string& a_sItemID) const {
    if (auto it = m_oCaptions.find(a_sItemID); it != m_oCaptions.end()) return it->second;
    // The prefix moves to the end as a word: "Pot_Oval" becomes "Oval pot".
    std::string name = a_sItemID.rfind("Pot_", 0) == 0 ? a_sItemID.substr(4) + " pot" : a_sItemID;
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_') {
            out += ' ';
            continue;
        }
        // A space goes in only where a capital follows a small letter. "OldStone_Lamp" gives "Old
        // Stone Lamp", with no double space after the underscore, and "TVStand" stays whole. The
        // casts matter because the character tests are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
        out += name[i];
    }
    return out;
}

const StoreUI::PreviewPose& StoreUI::PoseFor(StoreCardType a_eType) const {
    // Static, so the returned reference outlives the call.
    static const PreviewPose kAsModelled;
    return a_eType == StoreCardType::TREE ? oTreePreviewPose : kAsModelled;
}

void StoreUI::PoseRoot(engine::Transform& a_tRoot, const engine::SceneObject& a_oItem, const PreviewPose& a_pose) {
    // The root is shared by all items and the multiplier below works on its current scale. Without
    // this reset, choosing an item with a multiplier of 2 twice would leave it at 4.
    a_tRoot.SetLocalScale(engine::Vector3::one());
    if (auto* s = a_oItem.GetComponent<PreviewSettings>()) {
        a_tRoot.SetEulerAngles(s->vParentRotation);
        a_tRoot.SetLocalPosition(s->vParentPositionOffset);
        a_tRoot.SetLocalScale(a_tRoot.localScale() * s->fPreviewScaleMultiplier);
        return;
    }
    a_tRoot.SetEulerAngles(a_pose.vRotation);
    a_tRoot.SetLocalPosition(a_pose.vOffset);
    a_tRoot.SetLocalScale(engine::Vector3::one() * a_pose.fScale);
}

void StoreUI::SetSelectedItem(StoreCard* a_oCard) {
    // Previews of earlier choices stay under the holder, so all are hidden before one is shown. A
    // null card stops after this and leaves nothing selected.
    if (engine::Transform* holder = tPreviewObject)
        for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject()->SetActive(false);
    if (!a_oCard) {
        SelectedItem.clear();
        if (engine::Text* t = ui_tSelectedName.Get()) t->text.clear();
        return;
    }
    // This is the name of the card's object, not its item id.
    SelectedItem = a_oCard->gameObject()->name();
    if (engine::Text* t = ui_tSelectedName.Get())
        if (engine::Text* caption = a_oCard->ui_tCaption.Get()) t->text = caption->text;
    // Made on the first selection and kept on the card, so choosing it again reuses the object.
    if (!a_oCard->PreviewObject()) a_oCard->previewObject = CreatePreviewObject(a_oCard->oObjectTemplate);
    engine::SceneObject* preview = a_oCard->PreviewObject();
    if (!preview) return;
    preview->SetActive(true);
    engine::Transform* holder = tPreviewObject;
    // The pose goes on the holder's parent, because Update rewrites the holder's own angles each
    // frame and would wipe out a tilt set there.
    if (engine::Transform* root = holder ? holder->parent() : nullptr) PoseRoot(*root, *preview, PoseFor(a_oCard->oType));
    engine::Camera* cam = cPreviewCamera.Get();
    if (!cam) return;
    // The tag lets a pot offered on a decoration card be framed with the pot size too.
    const bool pot = a_oCard->oType == StoreCardType::POT || preview->CompareTag("PotPrefab");
    // Done last, when the preview is active and posed, since the fit is worked out from the object
    // itself.
    cam->orthographicSize = PreviewFit::OrthoSize(*cam, *preview, cam->aspect(), pot ? PotPrevieOrthoSize : DecorationPreviewOrthoSize, holder);
}

StoreCard* StoreUI::SpawnNewDecorationCard(const engine::Template& a_oTemplate) {
    // An item already offered (locked until now) is unlocked rather than offered twice.
    for (const auto& c : l_oDecorationCards)
        if (StoreCard* card = c.Get(); card && card->sItemID == a_oTemplate.name) {
            // The requirement itself drops to 0, so a later RefreshLocks with a young tree has no
            // hours left to hold against the card.
            card->fUnlockHours = 0.0;
            card->RefreshLock(0.0);
            return card;
        }
    StoreCard* card = MakeCard(a_oTemplate, StoreCardType::DECORATION, tDecorationCardParent, "");
    if (card) l_oDecorationCards.push_back(card);
    return card;
}

void StoreUI::RemoveCard(StoreCard* a_oCard) {
    // Expired entries are swept out along the way, and a null card removes only those. The card
    // object itself is not destroyed here.
    for (auto* list : {&l_oDecorationCards, &l_oPotCards, &l_oTreeCards})
        std::erase_if(*list, [a_oCard](const engine::Weak<StoreCard>& c) { return !c || c.Get() == a_oCard; });
}

void StoreUI::Update() {
    // The preview camera draws only while the catalogue can be seen.
    if (engine::Camera* cam = cPreviewCamera.Get()) {
        const UIScreen* screen = oScreen.Get();
        // Any alpha above zero counts as shown, so the camera keeps drawing during a fade. Without
        // a screen it is switched off.
        const bool shown = screen && engine::CanvasGroup::AlphaAt(screen->gameObject()) > 0.0f;
        if (cam->enabled() != shown) cam->SetEnabled(shown);
    }
    // The preview turns slowly on its holder, so the item reads as a thing in the round.
    if (engine::Transform* holder = tPreviewObject)
        holder->SetLocalEulerAngles({0, holder->localEulerAngles().y + fPreviewTurnSpeed * scene()->time().unscaledDeltaTime, 0});
}

} // namespace Verdane
