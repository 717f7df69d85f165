// The player's hands on the garden: the input component with its three tools, the growth guide
// and its handle, the fast-growth arrows, the hold indicators, the backdrops that turn a pointer
// into a point in the scene, the cut line, and the water tool's aim ring and level gauge.
#pragma once

#include <string>

#include "engine/platform/AppInfo.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
} // namespace engine

namespace Verdane {
class DeleteLineGL;
class FastGrowthArrows;
class GrowthGuideLine;
class LineControl;
class UserInput;
class ViewFraming;
} // namespace Verdane

namespace VerdaneApp {

struct GardenScene;

struct GardenInput {
    Verdane::UserInput* input = nullptr;
    Verdane::GrowthGuideLine* guide = nullptr;
    Verdane::LineControl* handle = nullptr;
    Verdane::FastGrowthArrows* arrows = nullptr;
    Verdane::DeleteLineGL* cutLine = nullptr;
    engine::SceneObject* backdrop = nullptr;       // "BackPlaneContainer"
    engine::SceneObject* selectionPlane = nullptr; // "SelectedObjectBackPlane"
    engine::SceneObject* waterRing = nullptr;
    engine::Image* waterGauge = nullptr;
    Verdane::ViewFraming* framing = nullptr;
};

/// Needs the garden's HUD, camera rig, tree, care and decorations; called once they are built.
GardenInput AssembleInput(engine::Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden,
                          engine::PlatformKind a_oPlatform);
/// The decorations, then the input component and the view framing, linked: the garden's part of
/// the scene that the player plays with.
void AssembleGardenPlay(engine::Scene& a_oScene, const std::string& a_sContentDir, GardenScene& a_oGarden,
                        engine::PlatformKind a_oPlatform);

} // namespace VerdaneApp
