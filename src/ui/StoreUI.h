// The catalogue: every decoration, pot and tree species on three pages behind tabs, each page a
// carousel of cards, and a live 3D preview of the chosen item drawn by an orthographic camera of
// its own. The same screen serves browsing, choosing a species and a pot for a new tree, and
// choosing a decoration during play.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/shared/BehaviourExtended.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "ui/StoreLayout.h"
#include "ui/UIStates.h"

namespace engine {
class Camera;
class RenderTarget;
class SceneObject;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace Verdane {

class StoreCard;
class UIScreen;

class StoreUI : public TarnwickCore::BehaviourExtended {
public:
    static constexpr const char* kPreviewLayerName = "PreviewObjects";
    static constexpr int kPreviewLayer = 29;

    /// How an item without preview settings of its own is posed (the species' saplings are modelled
    /// at a unit's height, far smaller than a pot).
    struct PreviewPose {
        float fScale = 1.0f;
        engine::Vector3 vRotation;
        engine::Vector3 vOffset;
    };

    static StoreUI* Instance() { return _instance.Get(); }

    engine::Weak<engine::SceneObject> oDecorationOptions, oPotOptions, oTreeOptions;
    engine::Weak<engine::Toggle> ui_toDecoration, ui_toPots, ui_toTrees;
    engine::Transform* tPreviewObject = nullptr; // authored: lives as long as the scene
    engine::Weak<engine::Camera> cPreviewCamera;
    engine::Template oStoreCardTemplate;
    engine::Transform *tDecorationCardParent = nullptr, *tPotCardParent = nullptr, *tTreeCardParent = nullptr;
    engine::Weak<engine::SceneObject> oCloseButton;
    std::vector<engine::Weak<StoreCard>> l_oDecorationCards, l_oPotCards, l_oTreeCards;
    float PotPrevieOrthoSize = 145.0f;
    float DecorationPreviewOrthoSize = 65.0f;
    std::string SelectedItem;
    StoreLayout oLastStoreLayout = StoreLayout::DECORATIONS;
    // The name of the previewed item, shown above the cards.
    engine::Weak<engine::Text> ui_tSelectedName;
    // What the screen asks while a new tree needs its species (the tabs are hidden then).
    engine::Weak<engine::Text> ui_tHeading;
    std::string sChooseTreeText = "Choose a tree to plant";
    PreviewPose oTreePreviewPose;
    // Tree age in hours each timed-unlock decoration needs, by name; their cards stay locked until then.
    std::map<std::string, double> m_oUnlockHours;
    // What a card says under its picture, by item; an item without an entry is named from its id.
    std::map<std::string, std::string> m_oCaptions;
    std::string sLockedFormat = "Unlocks at %d days";
    float fPreviewTurnSpeed = 16.0f; // degrees per second: the preview turns slowly so it reads as 3D
    engine::Weak<UIScreen> oScreen;  // the catalogue's panel: the preview camera draws while it shows
    std::unique_ptr<engine::RenderTarget> oPreviewTarget; // what the preview camera draws into

    StoreLayout LastStoreLayout() const { return oLastStoreLayout; }

    void LoadCards();
    void StorePageChanged(StoreLayout a_eLayout);
    void UI_DecorationButtonToggle(bool a_bOn);
    void UI_PotButtonToggle(bool a_bOn);
    void UI_TreeButtonToggle(bool a_bOn);
    void SetStoreLayout(StoreLayout a_eLayout, bool a_bTogglesOn);
    void SetToLastStoreLayout() { SetStoreLayout(LastStoreLayout(), true); }
    void ToggleTreeStoreUI(bool a_bOn);
    void SetSelectedItem(StoreCard* a_oCard);
    StoreCard* SpawnNewDecorationCard(const engine::Template& a_oTemplate);
    void RemoveCard(StoreCard* a_oCard);
    engine::SceneObject* CreatePreviewObject(const engine::Template& a_oTemplate);
    /// The catalogue calls of the states that show it (the UI state machine's entry work).
    void OnStateEntered(UIStates a_eState);
    /// The page shown now (NONE when none is).
    StoreLayout ShownPage() const { return eShownPage; }
    /// Locks and unlocks the timed-unlock cards for a tree of that age.
    void RefreshLocks(double a_fTreeAgeHours);
    /// Every card, in page order.
    std::vector<StoreCard*> AllCards() const;
    /// Poses the root an item's instance hangs under: its own preview settings, else the pose for
    /// its kind (trees have one, everything else stands as modelled).
    static void PoseRoot(engine::Transform& a_tRoot, const engine::SceneObject& a_oItem, const PreviewPose& a_pose);
    const PreviewPose& PoseFor(StoreCardType a_eType) const;
    /// "Stone lantern" for its entry, "Moss Mound" from "MossMound" or "Pot_Oval" without one.
    std::string CaptionFor(const std::string& a_sItemID) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TabHandler(bool a_bOn, StoreLayout a_eLayout);
    void RefreshCarousel(StoreLayout a_eLayout);
    StoreCard* MakeCard(const engine::Template& a_oTemplate, StoreCardType a_eType, engine::Transform* a_tParent,
                        const std::string& a_sId);

    static inline engine::Weak<StoreUI> _instance;
    StoreLayout eShownPage = StoreLayout::NONE;
    bool bLoaded = false;
};

} // namespace Verdane
