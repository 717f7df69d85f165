// Says which screen states a panel belongs to: its own and those of the members inside it, so a
// parent panel shows in every state of its children.
#pragma once

#include <memory>
#include <vector>

#include "core/shared/HandlerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace TarnwickCore {

class GUIScreen;
class GUIState;

class GUIStateMember : public engine::Component {
public:
    std::shared_ptr<GUIState> state;
    std::vector<std::shared_ptr<GUIState>> states;
    VoidEvent onActive;
    VoidEvent onInactive;
    engine::Weak<GUIScreen> thisGUIScreen;

    void SetActive(bool a_active);
    // Re-reads the states of this member and the members below it (creation does this once).
    void CollectStates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

} // namespace TarnwickCore
