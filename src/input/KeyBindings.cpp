/*
 * Maps action ids to keys and answers whether an action is held or was just pressed. Register
 * fills one list; Held and Down look the action up there and then ask the scene's input, answering
 * false while the keyboard is claimed. Rebind, ResetToDefaults and Load change only the bound key,
 * so the default and the Ctrl flag stay as registered. Load can only bind actions known by then,
 * so modules have to register their shortcuts before it runs.
 */
#include "input/KeyBindings.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "core/logging/DebugTools.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeyboardFocus.h"

namespace Verdane {

using engine::KeyCode;

KeyBindings::KeyBindings(engine::Scene& a_scene) : oScene(a_scene) {
    // The game's own shortcuts; modules with shortcuts of their own register them beside these.
    Register("OrbitUp", "Turn the view up", KeyCode::W);
    Register("OrbitDown", "Turn the view down", KeyCode::S);
    Register("OrbitLeft", "Turn the view left", KeyCode::A);
    Register("OrbitRight", "Turn the view right", KeyCode::D);
    Register("ToolGrow", "Grow tool", KeyCode::Alpha1);
    Register("ToolPrune", "Prune tool", KeyCode::Alpha2);
    Register("ToolWater", "Water tool", KeyCode::Alpha3);
    Register("Undo", "Undo the last cut", KeyCode::Z, true);
    Register("DeleteDecoration", "Remove the held decoration", KeyCode::Delete);
    Register("Quit", "Save and quit", KeyCode::Q, true);
}

KeyBindings& KeyBindings::Of(engine::Scene& a_scene) { return a_scene.Service<KeyBindings>(); }

void KeyBindings::Register(const std::string& a_sId, const std::string& a_sLabel, KeyCode a_oDefault, bool a_bCtrl) {
    // The first registration wins, so registering an action again after the player has rebound it
    // does not bring its default back.
    if (Find(a_sId)) return;
    l_oActions.push_back({a_sId, a_sLabel, a_oDefault, a_oDefault, a_bCtrl});
}

const KeyBindings::Action* KeyBindings::Find(const std::string& a_sId) const {
    // The result points into the list. A later Register may move the elements, so do not keep the
    // pointer across one.
    for (const Action& a : l_oActions)
        if (a.sId == a_sId) return &a;
    return nullptr;
}

KeyCode KeyBindings::Key(const std::string& a_sId) const {
    const Action* a = Find(a_sId);
    return a ? a->oKey : KeyCode::None;
}

bool KeyBindings::Busy() const { return engine::KeyboardFocus::Claimed(oScene); }

bool KeyBindings::CtrlHeld() const {
    const engine::InputState& in = oScene.input();
    return in.GetKey(KeyCode::LeftControl) || in.GetKey(KeyCode::RightControl);
}

bool KeyBindings::Held(const std::string& a_sId) const {
    const Action* a = Find(a_sId);
    if (!a || a->oKey == KeyCode::None || Busy()) return false;
    // Ctrl is only a requirement: an action without the flag also answers while Ctrl is down.
    return oScene.input().GetKey(a->oKey) && (!a->bCtrl || CtrlHeld());
}

bool KeyBindings::Down(const std::string& a_sId) const {
    const Action* a = Find(a_sId);
    if (!a || a->oKey == KeyCode::None || Busy()) return false;
    return oScene.input().GetKeyDown(a->oKey) && (!a->bCtrl || CtrlHeld());
}

bool KeyBindings::IsReserved(KeyCode a_oKey) {
    switch (a_oKey) {
    case KeyCode::None:
    case KeyCode::Escape:
    case KeyCode::Tab:
    case KeyCode::Return:
    case KeyCode::LeftControl:
    case KeyCode::RightControl:
    case KeyCode::LeftShift:
    case KeyCode::RightShift:
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt:
    case KeyCode::F11:
        return true;
    default:
        return false;
    }
}

bool KeyBindings::Rebind(const std::string& a_sId, KeyCode a_oKey) {
    if (IsReserved(a_oKey)) return false;
    Action* target = nullptr;
    for (Action& a : l_oActions)
        if (a.sId == a_sId) target = &a;
    if (!target) return false;
    // Keys are compared alone, without the Ctrl flag. With the defaults, giving W to Undo hands
    // its Z to OrbitUp: Undo is then Ctrl+W and OrbitUp plain Z.
    for (Action& other : l_oActions)
        if (&other != target && other.oKey == a_oKey) other.oKey = target->oKey;
    target->oKey = a_oKey;
    return true;
}

void KeyBindings::ResetToDefaults() {
    for (Action& a : l_oActions) a.oKey = a.oDefault;
}

std::string KeyBindings::KeyLabel(KeyCode a_oKey) {
    std::string name = engine::KeyCodeName(a_oKey);
    if (name.empty()) return "-";
    if (name == "lshift" || name == "rshift") return "Shift";
    if (name == "lctrl" || name == "rctrl") return "Ctrl";
    if (name == "ralt") return "Alt";
    if (name == "pageup") return "Page Up";
    if (name == "pagedown") return "Page Down";
    // toupper is undefined for a negative char, hence the cast through unsigned char.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string KeyBindings::ToJsonText() const {
    nlohmann::json keys = nlohmann::json::object();
    for (const Action& a : l_oActions) keys[a.sId] = engine::KeyCodeName(a.oKey);
    return nlohmann::json{{"version", 1}, {"keys", keys}}.dump(2) + "\n";
}

void KeyBindings::Load(const engine::IFileSystem& a_files) {
    if (!a_files.Exists(kFileName)) return;
    std::optional<std::string> text = a_files.ReadAllText(kFileName);
    // Parsing with exceptions off yields a discarded value for broken text. That and the null
    // value of an unreadable file both fail the object test below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_object()) {
        TarnwickCore::DebugTools::Log(std::string("Could not read ") + kFileName + "; keeping the default keys", "Controls");
        return;
    }
    // Entries pass through Rebind one by one. When the keys in the file all differ, an exchange
    // can only move an action whose own entry has not been applied, so the entries already applied
    // keep their keys.
    for (const auto& [id, value] : j["keys"].items()) {
        const KeyCode key = value.is_string() ? engine::KeyCodeFromName(value.get<std::string>()) : KeyCode::None;
        if (!Find(id) || key == KeyCode::None || !Rebind(id, key))
            TarnwickCore::DebugTools::Log("Skipped the key binding " + id + " in " + kFileName, "Controls");
    }
}

bool KeyBindings::Save(engine::IFileSystem& a_files) const { return a_files.WriteAllText(kFileName, ToJsonText()); }

} // namespace Verdane
