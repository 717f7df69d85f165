/*
 * Sets up one button of the placement menu and carries out its press. Initialise stores the
 * template and manager that UI_PlaceDecoration later uses, so it must run first. The template is
 * held as a plain pointer and has to outlive the button's use.
 */
#include "decoration/DPButton.h"

#include "core/audio/AudioManager.h"
#include "core/logging/DebugTools.h"
#include "core/files/SaveRequests.h"
#include "core/shared/SceneObjectDirectory.h"
#include "decoration/DecorationManager.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace Verdane {

void DPButton::Initialise(const engine::Template* a_oTemplate, bool a_bUnlocked, DecorationManager* a_oManager) {
    oDecorationPackTemplate = a_oTemplate;
    bUnlocked = a_bUnlocked;
    oDecorationManager = a_oManager;
    // The fields above are stored even for a null template; only the name, label and menu lookup
    // are skipped.
    if (!a_oTemplate) return;
    gameObject()->SetName(a_oTemplate->name + "Button");
    if (!oText) oText = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* label = oText.Get()) label->text = a_oTemplate->name;
    oInGameMenu = TarnwickCore::SceneObjectDirectory::GetSceneObject(*scene(), "UICanvas");
}

void DPButton::UI_PlaceDecoration() {
    TarnwickCore::DebugTools::Log("Does this ever happen?", "Dovel");
    if (TarnwickCore::AudioManager* audio = TarnwickCore::AudioManager::Instance()) audio->PlayAudioClip("MenuClick", true);
    DecorationManager* manager = oDecorationManager.Get();
    // The stored manager is a weak reference, so the current instance stands in when it is unset
    // or gone.
    if (!manager) manager = DecorationManager::Instance();
    if (manager && oDecorationPackTemplate) manager->PlaceDecoration(*oDecorationPackTemplate);
    if (engine::SceneObject* menu = gameObject()->parentObject()) menu->SetActive(false);
    TarnwickCore::SaveRequests& saves = scene()->Service<TarnwickCore::SaveRequests>();
    saves.StoreUndoStep();
    // Nothing placed may be lost to a quit before the next save of its own.
    saves.RequestSaveOfLastSlot();
}

} // namespace Verdane
