// What the camera rig asks of the rest of the game: the tree, the tool bar and the save-slot
// screen. The scene assembly fills these in; an empty hook falls back to the world origin or
// does nothing, so the rig also runs on its own (tests, a scene without a tree).
#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector3.h"

namespace Verdane {

struct CameraRigLinks {
    /// The tree's middle point in world space (the tree manager's MidTreePoint).
    std::function<engine::Vector3()> midTreePoint;
    /// World position of the tree manager's own placement.
    std::function<engine::Vector3()> treeManagerPosition;
    /// Selects the grow tool, as its toggle being switched on does (UserInput.UI_GrowToggle(true)).
    std::function<void()> selectGrowTool;
    /// Opens the target slot while the view is slid away (LoadScreen.OffscreenLoad()).
    std::function<void()> offscreenLoad;
    /// Fades the save-slot screen in (true) or out (false), not instantly.
    std::function<void(bool)> fadeLoadScreen;
    /// Current value of the camera-mode slider of the options screen.
    std::function<float()> camControlSliderValue;
    /// The press of the left button began on the background with the grow tool: its drag orbits.
    std::function<bool()> leftDragOrbits;

    engine::Vector3 MidTreePoint() const { return midTreePoint ? midTreePoint() : engine::Vector3::zero(); }
    engine::Vector3 TreeManagerPosition() const {
        return treeManagerPosition ? treeManagerPosition() : engine::Vector3::zero();
    }
};

/// Where the node that the pivot follows in Focus mode is now; nullopt once it is gone.
using FocusNodeSource = std::function<std::optional<engine::Vector3>()>;

} // namespace Verdane
