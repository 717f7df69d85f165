/*
 * Writes a string or a formatted number to the text component. The numeric overloads go through
 * the string one, which does nothing when no text is found.
 */
#include "core/components/TextActions.h"

#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/Text.h"

namespace TarnwickCore {

engine::Text* TextActions::ThisText() {
    if (!thisText) thisText = GetComponent<engine::Text>();
    return thisText.Get();
}

void TextActions::SetText(const std::string& a_value) {
    if (engine::Text* t = ThisText()) t->text = a_value;
}

void TextActions::SetText(float a_value) { SetText(engine::FormatFloat(a_value)); }

void TextActions::SetText(int a_value) { SetText(engine::FormatInt(a_value)); }

} // namespace TarnwickCore
