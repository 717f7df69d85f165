// Runs its bound handlers when its GameEvent is raised or reversed, while enabled.
#pragma once

#include <memory>

#include "core/shared/GameEvent.h"
#include "core/shared/HandlerList.h"
#include "engine/scene/Component.h"

namespace TarnwickCore {

class GameEventListener : public engine::Component {
public:
    GameEventListener() = default;
    explicit GameEventListener(std::shared_ptr<GameEvent> a_event) : gameEvent(std::move(a_event)) {}

    void OnEventRaised() { response.Invoke(); }
    void OnEventReversed() { reverse.Invoke(); }

    std::shared_ptr<GameEvent> gameEvent;
    VoidEvent response;
    VoidEvent reverse;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TarnwickCore
