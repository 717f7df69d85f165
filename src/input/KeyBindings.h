// The keyboard actions of the desktop game and the key each is bound to. Components read their
// keys here rather than naming them, so the player can rebind them from the options; the bindings
// are kept in a small JSON file of our own beside the settings. A per-scene service:
// KeyBindings::Of(scene).
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {
class IFileSystem;
class Scene;
} // namespace engine

namespace Verdane {

class KeyBindings {
public:
    static constexpr const char* kFileName = "controls.json";

    struct Action {
        std::string sId;    // "OrbitUp": what code asks for
        std::string sLabel; // "Turn the view up": what the player reads
        engine::KeyCode oDefault = engine::KeyCode::None;
        engine::KeyCode oKey = engine::KeyCode::None;
        bool bCtrl = false; // held with Ctrl (the key alone can be rebound)
    };

    explicit KeyBindings(engine::Scene& a_scene);
    static KeyBindings& Of(engine::Scene& a_scene);

    /// Adds an action (a module's own shortcut); an id already known keeps its binding.
    void Register(const std::string& a_sId, const std::string& a_sLabel, engine::KeyCode a_oDefault, bool a_bCtrl = false);
    const std::vector<Action>& Actions() const { return l_oActions; }
    const Action* Find(const std::string& a_sId) const;
    engine::KeyCode Key(const std::string& a_sId) const;

    /// The key of the action is held (with Ctrl when the action needs it) and the keyboard is not
    /// busy with a text field or a rebinding.
    bool Held(const std::string& a_sId) const;
    bool Down(const std::string& a_sId) const;

    /// Keys that keep their meaning everywhere (back, focus, confirm) and cannot be given to an action.
    static bool IsReserved(engine::KeyCode a_oKey);
    /// Binds the key to the action; an action that had the key takes the old one in exchange, so no
    /// two actions ever share a key. False for an unknown action or a reserved key.
    bool Rebind(const std::string& a_sId, engine::KeyCode a_oKey);
    void ResetToDefaults();

    /// "W", "F11", "Up", "Delete": how a key is written on the controls list.
    static std::string KeyLabel(engine::KeyCode a_oKey);

    /// Reads the file when there is one; unknown actions and unreadable keys are skipped with a log line.
    void Load(const engine::IFileSystem& a_files);
    bool Save(engine::IFileSystem& a_files) const;
    std::string ToJsonText() const;

private:
    bool Busy() const;
    bool CtrlHeld() const;

    engine::Scene& oScene;
    std::vector<Action> l_oActions;
};

} // namespace Verdane
