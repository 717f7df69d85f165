/*
 * Sets up a catalogue card for one kind of item and carries out its buttons. Initialise must run
 * first: it stores the template, ID and type, finds the store and hides the controls of the other
 * kinds. The button handlers for placing, potting, planting and the greenhouse check the type and
 * do nothing on the wrong kind of card. They then act through the scene's managers, skipping those
 * that are absent, and move the interface to its next state. Locking is separate and depends on
 * RefreshLock being given the tree's age.
 */
#include "ui/StoreCard.h"

#include <cmath>

#include "capture/CustomAnalytics.h"
#include "core/audio/AudioManager.h"
#include "decoration/PotSelection.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SaveLoadTree.h"
#include "simulation/TimeManager.h"
#include "simulation/TreeTypeManager.h"
#include "ui/CarouselSelection.h"
#include "ui/DecorationPlacer.h"
#include "ui/StoreUI.h"
#include "ui/UIStateManager.h"

namespace Verdane {

namespace {
// An unset or already destroyed object is skipped, so a card may lack some of its parts.
void Show(const engine::Weak<engine::SceneObject>& a_o, bool a_bOn) {
    if (engine::SceneObject* o = a_o.Get()) o->SetActive(a_bOn);
}
} // namespace

void StoreCard::Click(const char* a_sSound) {
    if (TarnwickCore::AudioManager* a = TarnwickCore::AudioManager::Instance()) a->PlayAudioClip(a_sSound, true);
}

void StoreCard::SetUIState(int a_iState) {
    if (UIStateManager* m = scene()->FindObjectOfType<UIStateManager>()) m->SetUIState(static_cast<UIStates>(a_iState), false);
}

void StoreCard::ReturnToGame() {
    if (UIStateManager* m = scene()->FindObjectOfType<UIStateManager>()) m->ReturnToGame();
}

void StoreCard::Initialise(const engine::Template& a_oTemplate, StoreCardType a_eType, engine::Transform* a_tParent,
                           const std::string& a_sId) {
    if (engine::SceneObject* pot = scene()->Find("Pot")) oPotSelection = pot->GetComponent<PotSelection>();
    // An empty ID falls back to the template's name; the ID also names the object and its icon.
    sItemID = a_sId.empty() ? a_oTemplate.name : a_sId;
    // Parenting comes before the search below, which climbs from the new parent to the nearest
    // StoreUI.
    transform()->SetParent(a_tParent, false);
    for (engine::Transform* t = transform()->parent(); t && !oStoreUI; t = t->parent())
        oStoreUI = t->gameObject()->GetComponent<StoreUI>();
    // Used when no ancestor carries a store.
    if (!oStoreUI) oStoreUI = StoreUI::Instance();
    oObjectTemplate = a_oTemplate;
    oType = a_eType;
    gameObject()->SetName(sItemID + "Button");
    switch (a_eType) {
    case StoreCardType::DECORATION:
        LoadIcon("");
        Show(oPotUI, false), Show(oTreeUI, false);
        // A control that places nothing would lead nowhere.
        if (!CanPlaceDecorations(*scene())) Show(oDecorationUI, false);
        break;
    case StoreCardType::POT:
        LoadIcon("");
        Show(oDecorationUI, false), Show(oTreeUI, false);
        break;
    case StoreCardType::TREE:
        LoadIcon("TreeStoreCards_" + sItemID);
        Show(oPotUI, false), Show(oDecorationUI, false);
        break;
    }
    // Starts hidden on every kind of card; ToggleTreeStoreUI later swaps it with oTreeUI on tree
    // cards.
    Show(oTreeStoreUI, false);
    if (engine::SceneObject* parent = gameObject()->parentObject()) oCarouselSelection = parent->GetComponent<CarouselSelection>();
}

bool StoreCard::LoadIcon(const std::string& a_sName) {
    const std::string path = std::string("StoreIcons/") + (a_sName.empty() ? sItemID : a_sName);
    std::shared_ptr<engine::Texture> icon = scene()->resources().Load<engine::Texture>(path);
    engine::Image* image = ui_iPreviewImage.Get();
    // Fails without touching the picture or bHasIcon, which leaves room for SetPicture to supply
    // one.
    if (!icon || !image || icon->width() <= 0) return false;
    engine::Sprite s = scene()->Service<engine::UIResources>().AddImage(icon->width(), icon->height(), icon->pixels());
    // The texture's rows run bottom to top; the sprite's corners say so.
    s.v0 = 0, s.v1 = 1;
    image->sprite = s;
    image->preserveAspect = true;
    image->color = engine::Color::white();
    bHasIcon = true;
    return true;
}

void StoreCard::SetPicture(const engine::Sprite& a_oSprite) {
    engine::Image* image = ui_iPreviewImage.Get();
    // The card's own icon wins: a picture arriving after it is ignored.
    if (!image || bHasIcon) return;
    image->sprite = a_oSprite;
    image->preserveAspect = true;
    // This resets the colour, so RefreshLock has to run afterwards for a locked card to look
    // dimmed.
    image->color = engine::Color::white();
}

bool StoreCard::RefreshLock(double a_fTreeAgeHours) {
    // The age must exceed the limit: with 24 hours needed, 24.0 is still locked and 24.1 is not. A
    // limit of 0 never locks.
    bLocked = fUnlockHours > 0.0 && a_fTreeAgeHours <= fUnlockHours;
    Show(oLockedUI, bLocked);
    if (engine::SceneObject* ui = oDecorationUI.Get())
        for (engine::Button* b : ui->GetComponentsInChildren<engine::Button>(true)) b->interactable = !bLocked;
    // Only the opacity changes, so the picture stays visible but faint behind the padlock.
    if (engine::Image* image = ui_iPreviewImage.Get()) image->color.a = bLocked ? 0.45f : 1.0f;
    return bLocked;
}

void StoreCard::UI_Place() {
    if (oType != StoreCardType::DECORATION || bLocked) return;
    PlaceDecoration(*scene(), oObjectTemplate);
    ReturnToGame();
    const ExternalFiles* settings = ExternalFiles::Instance();
    // Saving comes after the placing, so the new decoration is already in the scene. Without
    // settings the slot passed is -1.
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->SaveToSaveSlot(settings ? settings->iLastSaveSlot : -1);
}

void StoreCard::UI_LoadPot() {
    if (oType != StoreCardType::POT) return;
    Click("PlaceDecoSet");
    ReturnToGame();
    // Tries again in case the pot did not exist when the card was initialised.
    if (!oPotSelection)
        if (engine::SceneObject* pot = scene()->Find("Pot")) oPotSelection = pot->GetComponent<PotSelection>();
    // The registered template, which outlives the card, rather than the card's copy of it.
    const engine::Template* pot = scene()->resources().LoadTemplate(oObjectTemplate.path);
    // If the path gives no registered template, the card's own copy is used, and that lives only
    // as long as the card.
    if (PotSelection* pots = oPotSelection.Get()) pots->LoadPot(pot ? pot : &oObjectTemplate, false, false);
    // Set after ReturnToGame, so the confirm or cancel state is the one that remains.
    SetUIState(static_cast<int>(UIStates::ConfirmCancel));
    CustomAnalytics::SendEvent("LoadedAPot", {{"pot", sItemID}});
}

void StoreCard::UI_LoadTree() {
    if (oType != StoreCardType::TREE) return;
    Click();
    // The species is set before the reset, so the tree restarts with the new type in place; fast
    // growth starts last.
    if (TreeTypeManager* types = TreeTypeManager::Instance()) types->SetType(sItemID);
    if (SaveLoadTree* saver = SaveLoadTree::Instance()) saver->UI_ResetCurrentTree();
    if (TimeManager* clock = TimeManager::Instance()) clock->UI_StartFastGrowthButton();
    // A new tree goes on to its pot; a tree changed while browsing goes back to the garden.
    const UIStateManager* states = scene()->FindObjectOfType<UIStateManager>();
    const UIState* current = states ? states->CurrentState() : nullptr;
    // With no state machine or no current state, the card takes the return to the game.
    if (current && current->StateName() == UIStates::ContinueGameTrees) SetUIState(static_cast<int>(UIStates::ContinueGamePots));
    else ReturnToGame();
}

void StoreCard::UI_Greenhouse() {
    if (oType != StoreCardType::TREE) return;
    Click();
    SetUIState(static_cast<int>(UIStates::LoadScreen));
}

void StoreCard::UI_SetSelected() {
    // Falls back to the global store if the card's own reference is empty.
    StoreUI* store = oStoreUI.Get() ? oStoreUI.Get() : StoreUI::Instance();
    if (store) store->SetSelectedItem(this);
}

void StoreCard::ToggleTreeStoreUI(bool a_bOn) {
    if (oType != StoreCardType::TREE) return;
    // The two sets of tree controls are always switched in opposite directions, so only one shows.
    Show(oTreeStoreUI, a_bOn);
    Show(oTreeUI, !a_bOn);
}

void StoreCard::Destroy() {
    // The store drops its entry while the card still exists; the preview is a separate object and
    // has to be destroyed too.
    if (StoreUI* store = oStoreUI.Get()) store->RemoveCard(this);
    if (engine::SceneObject* p = previewObject.Get()) scene()->Destroy(p);
    scene()->Destroy(gameObject());
}

} // namespace Verdane
