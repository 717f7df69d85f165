// The main menu's row of slot markers: one per available slot, the open one at full size and
// opacity, the others smaller and fainter.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"

namespace Verdane {

class SaveSlotCircleController : public engine::Component {
public:
    engine::Template oCircleTemplate; // builds one marker (with a graphic) under the row
    int iSelectedSave = 0;
    float fUnselectedScale = 0.6f;
    float fUnselectedAlpha = 0.45f;
    std::vector<engine::Weak<engine::SceneObject>> l_oCircleList;
    int iLastSelected = 0;

    /// Removes the markers (at most 100) and makes one per slot, each over its share of the row.
    void GenerateCircles(int a_iCount);
    void ChangeSelected(int a_iNewSaveIndex);
};

} // namespace Verdane
