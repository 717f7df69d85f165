// A named screen state (data asset): the members whose panels show while it is current.
#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace TarnwickCore {

class GUIStateMember;

class GUIState : public engine::Object {
public:
    std::vector<engine::Weak<GUIStateMember>> members;

    void Register(GUIStateMember* a_member);
    void Unregister(GUIStateMember* a_member);
    void SetActive(bool a_active);
};

} // namespace TarnwickCore
