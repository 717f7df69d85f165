// Small scene components of the garden assembly: the glue between modules that do not know
// each other.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Verdane {
class UIStateManager;
}

namespace VerdaneApp {

// The soft dark blob under the tree: widens with the spread of the branch tips.
class ContactShadow : public engine::Component {
public:
    float minRadius = 14.0f;
    float spreadFactor = 0.55f;

protected:
    void LateUpdate() override;
};

// Hands the event system's pointer events on an element to the camera's swipe lock and hover
// marker there (LockSwipe, MouseOver), which only take plain calls.
class PointerHooks : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

// Developer key: G lets a week pass at once (it then waits behind the fast-growth button), for
// captures of older trees and for trying the care tools on a thirsty pot.
class DebugKeys : public engine::Component {
public:
    float hoursPerPress = 168.0f;

protected:
    void Update() override;
};

// Made after the save slots, so its start follows the opening of the last used slot: logs which
// slot and file are open and how much growth waits, for the developer and the start-up tests.
class StartUpReport : public engine::Component {
public:
    /// "Opened save slot 0 (Saves/190704_061509_37.xml): 86400 s of growth waiting, fast growth offered"
    static std::string Line();

protected:
    void Start() override;
};

} // namespace VerdaneApp
