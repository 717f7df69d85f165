// The game's one framework singleton: the way every part of the game reaches the UI state machine.
#pragma once

#include "core/shared/Singleton.h"

namespace Verdane {
class UIStateManager;
}

namespace TarnwickCore {

class GameManager : public Singleton<GameManager> {
public:
    /// Finds the scene's first UI state manager. The UI module installs it, so this framework layer
    /// needs no knowledge of the game's UI type.
    using UIStateManagerLookup = engine::Weak<Verdane::UIStateManager> (*)(engine::Scene& a_scene);
    static void SetUIStateManagerLookup(UIStateManagerLookup a_lookup) { uiStateManagerLookup_ = a_lookup; }
    static UIStateManagerLookup GetUIStateManagerLookup() { return uiStateManagerLookup_; }

    /// The cached UI state manager; searched for on first use and whenever the cached one is gone.
    /// None until a lookup is installed.
    Verdane::UIStateManager* oUIStateManager();

private:
    engine::Weak<Verdane::UIStateManager> _oUIStateManager;
    static inline UIStateManagerLookup uiStateManagerLookup_ = nullptr;
};

} // namespace TarnwickCore
