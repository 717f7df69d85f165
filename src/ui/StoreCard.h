// One card of the catalogue: the item's icon and name and the controls for its kind: place a
// decoration, try a pot, plant a species (for a new tree) or go to the greenhouse (browsing).
// A card whose item unlocks with the tree's age shows a padlock and the age until then.
#pragma once

#include <string>

#include "core/shared/BehaviourExtended.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "ui/StoreLayout.h"

namespace engine {
class Image;
struct Sprite;
class SceneObject;
class Text;
class Transform;
} // namespace engine

namespace Verdane {

class CarouselSelection;
class PotSelection;
class StoreUI;

class StoreCard : public TarnwickCore::BehaviourExtended {
public:
    std::string sItemID;
    engine::Weak<engine::Image> ui_iPreviewImage;
    engine::Template oObjectTemplate;
    engine::Weak<StoreUI> oStoreUI;
    engine::Weak<engine::SceneObject> oDecorationUI, oPotUI, oTreeUI, oTreeStoreUI;
    engine::Weak<PotSelection> oPotSelection;
    engine::Weak<CarouselSelection> oCarouselSelection;
    engine::Weak<engine::SceneObject> previewObject;
    StoreCardType oType = StoreCardType::DECORATION;
    // The caption under the icon, and what shows while the item is still locked.
    engine::Weak<engine::Text> ui_tCaption;
    engine::Weak<engine::SceneObject> oLockedUI;
    engine::Weak<engine::Text> ui_tLockedText;
    double fUnlockHours = 0.0; // tree age the item needs; 0: always available

    engine::SceneObject* PreviewObject() const { return previewObject.Get(); }

    void Initialise(const engine::Template& a_oTemplate, StoreCardType a_eType, engine::Transform* a_tParent,
                    const std::string& a_sId);
    /// The texture at "StoreIcons/" + name (sItemID when empty) as the card's picture; without one
    /// the picture stays as it is.
    bool LoadIcon(const std::string& a_sName);
    /// The card's picture from elsewhere (a rendered preview), when it has no icon of its own.
    void SetPicture(const engine::Sprite& a_oSprite);
    bool HasIcon() const { return bHasIcon; }

    void UI_Place();
    void UI_LoadPot();
    void UI_LoadTree();
    void UI_Greenhouse();
    void UI_SetSelected();
    void ToggleTreeStoreUI(bool a_bOn);
    /// Whether the open tree is old enough for the item; shows or hides the padlock accordingly.
    bool RefreshLock(double a_fTreeAgeHours);
    bool IsLocked() const { return bLocked; }
    void Destroy();

private:
    void Click(const char* a_sSound = "MenuClick");
    void ReturnToGame();
    void SetUIState(int a_iState);
    bool bHasIcon = false;
    bool bLocked = false;
};

} // namespace Verdane
