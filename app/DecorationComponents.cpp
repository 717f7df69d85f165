/*
 * Keeps the lock glyph in step with the toggle by rewriting it every late update, skipped while
 * either reference is missing.
 */
#include "DecorationComponents.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace VerdaneApp {

void LockToggleIcon::LateUpdate() {
    const engine::Toggle* t = toggle.Get();
    engine::Text* glyph = icon.Get();
    if (t && glyph) glyph->text = t->isOn() ? lockedGlyph : unlockedGlyph;
}

} // namespace VerdaneApp
