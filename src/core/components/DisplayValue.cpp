/*
 * Formats a float or int and writes it between prefix and suffix. The numeric overloads end in the
 * string one, which looks up the text component again if none is held.
 */
#include "core/components/DisplayValue.h"

#include "engine/serial/NetNumberFormat.h"
#include "engine/ui/Text.h"

namespace TarnwickCore {

void DisplayValue::Awake() {
    if (!display) display = GetComponent<engine::Text>();
}

void DisplayValue::UpdateDisplay(float a_value) { UpdateDisplay(engine::FormatFloat(a_value)); }

void DisplayValue::UpdateDisplay(int a_value) { UpdateDisplay(engine::FormatInt(a_value)); }

void DisplayValue::UpdateDisplay(const std::string& a_value) {
    if (!display) display = GetComponent<engine::Text>();
    if (engine::Text* t = display.Get()) t->text = prefix + a_value + suffix;
}

} // namespace TarnwickCore
