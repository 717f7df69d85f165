#include "DecorationComponents.h"

#include <cctype>

#include "decoration/DPButton.h"
#include "decoration/DecorationManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIStateManager.h"

namespace VerdaneApp {

std::string PlacementMenu::DisplayName(const std::string& a_sName) {
    std::string out;
    for (size_t i = 0; i < a_sName.size(); ++i) {
        const char c = a_sName[i];
        if (c == '_' || c == '-') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        const bool wordStart = i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                               std::islower(static_cast<unsigned char>(a_sName[i - 1]));
        if (wordStart && out.back() != ' ') out += ' ';
        out += c;
    }
    return out;
}

void PlacementMenu::Open() {
    if (engine::SceneObject* g = grid.Get()) g->SetActive(true);
    Layout();
    if (Verdane::UIStateManager* m = states.Get()) m->SetUIState(Verdane::UIStates::Store, false);
}

void PlacementMenu::Close() {
    if (Verdane::UIStateManager* m = states.Get()) m->ReturnToGame();
}

// Built when the scene runs, so every template registered while the scene was assembled is listed.
void PlacementMenu::Start() { BuildButtons(); }

void PlacementMenu::BuildButtons() {
    engine::SceneObject* parent = grid.Get();
    if (!parent) return;
    const Verdane::UiKit kit(*scene(), style);
    for (const engine::Template* t : scene()->resources().LoadAllTemplates(kFolder)) {
        engine::Button* b = kit.TextButton(kit.Node(t->name + "Button", parent->transform()), DisplayName(t->name), "",
                                           Verdane::ButtonKind::Secondary);
        auto* dp = b->gameObject()->AddComponent<Verdane::DPButton>();
        const std::vector<engine::Text*> texts = b->gameObject()->GetComponentsInChildren<engine::Text>(true);
        if (!texts.empty()) dp->oText = texts.back(); // the label; the first text is the icon
        dp->Initialise(t, true, manager.Get());
        if (engine::Text* label = dp->oText.Get()) label->text = DisplayName(t->name);
        engine::Weak<Verdane::DPButton> weak(dp);
        b->onClick.AddListener([this, weak] { Place(weak.Get()); });
        buttons.push_back(weak);
    }
    if (engine::Text* empty = emptyText.Get()) empty->gameObject()->SetActive(buttons.empty());
    bLaidOut = false;
    Layout();
}

void PlacementMenu::Place(Verdane::DPButton* a_oButton) {
    if (!a_oButton) return;
    a_oButton->UI_PlaceDecoration();
    // The button hid its menu; the menu is the in-game decoration state, which closes the way back.
    if (engine::SceneObject* g = grid.Get()) g->SetActive(true);
    Close();
}

void PlacementMenu::LateUpdate() {
    const engine::Screen& s = scene()->screen();
    if ((s.height > s.width) != bPortraitLaidOut || !bLaidOut) Layout();
}

// Buttons in rows by anchors, so they share the panel's width in landscape and portrait alike.
void PlacementMenu::Layout() {
    const engine::Screen& s = scene()->screen();
    bPortraitLaidOut = s.height > s.width;
    bLaidOut = true;
    const int cols = std::max(1, bPortraitLaidOut ? portraitColumns : columns);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Verdane::DPButton* dp = buttons[i].Get();
        auto* rect = dp ? dp->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        rect->SetAnchors({static_cast<float>(col) / cols, 1.0f}, {static_cast<float>(col + 1) / cols, 1.0f});
        rect->pivot = {0.5f, 1.0f};
        const float top = -static_cast<float>(row) * (buttonHeight + 12.0f);
        rect->SetOffsets({6.0f, top - buttonHeight}, {-6.0f, top});
    }
}

void LockToggleIcon::LateUpdate() {
    const engine::Toggle* t = toggle.Get();
    engine::Text* glyph = icon.Get();
    if (t && glyph) glyph->text = t->isOn() ? lockedGlyph : unlockedGlyph;
}

} // namespace VerdaneApp
