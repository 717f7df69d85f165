// A catalogue page's swipe carousel: its cards in a row inside a scrolled content, the chosen one
// snapped to the centre, enlarged and fully opaque while its neighbours shrink and fade. Dragging
// chooses whichever card is nearest the centre as it passes; letting go snaps to it. The component
// sits on the content that holds the cards; the scroll view is that content's parent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace Verdane {

class CarouselSettings;
class StoreUI;

class CarouselSelection : public engine::Component {
public:
    std::vector<engine::Weak<engine::RectTransform>> cardImages;
    engine::Weak<engine::SceneObject> o_ScrollView;
    engine::Weak<engine::RectTransform> o_Content;
    engine::Weak<StoreUI> oStoreUI;
    std::shared_ptr<CarouselSettings> settings;
    int i_CurrentlySelected = 0;
    float f_ImageWidth = 0.0f;
    float f_ScreenSpaceBetweenImages = 0.0f;
    float f_MinDistance = 0.0f;
    float f_TargetPosition = 0.0f;
    bool b_AutoMove = false;
    bool b_TargetPosSet = false;
    bool b_StartFinished = false;
    std::string sLastSelected;
    float lerpStartPos = 0.0f;
    float lerpTimer = 0.0f;
    bool bIsBeingDragged = false;

    void UI_MouseDownForDrag();
    void UI_MouseUpForDrag();
    void UI_IncrementCurrentlySelected(int a_iStep);
    void UI_SwitchCurrentlySelected(int a_iIndex);
    void RefreshLayout();
    /// Moves the content by a drag's movement, in canvas units.
    void DragBy(float a_fUnits);

    int CardCount() const { return static_cast<int>(cardImages.size()); }
    engine::RectTransform* Card(int a_iIndex) const;
    /// The whole step from one card to the next, in canvas units.
    float Pitch() const { return f_ImageWidth + f_ScreenSpaceBetweenImages; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void DetectCards();
    void SizeCards();
    void PlaceCards();
    void ChangeSelected(int a_iIndex);
    void StartSnapping();
    void Snap(float a_fDeltaTime);
    void SelectNearest();
    void ChangeSize();
    void RefreshCardVisibility();
    void SetCover(int a_iIndex, bool a_bShown);
    float ContentX() const;
    void SetContentX(float a_fX);
    float CardsAcross() const;
    bool PointerHeld() const;
    void Click();

    int iSizedForMode = -1; // 0 landscape, 1 portrait: the cards are sized again when the window turns
};

} // namespace Verdane
