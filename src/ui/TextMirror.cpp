/*
 * Copies the source's value into the text late in each frame, writing only on a change.
 */
#include "ui/TextMirror.h"

#include "engine/ui/Text.h"

namespace Verdane {

void TextMirror::LateUpdate() {
    engine::Text* t = oText.Get();
    if (!t || !fnSource) return;
    std::string value = fnSource();
    if (value != t->text) t->text = std::move(value);
}

} // namespace Verdane
