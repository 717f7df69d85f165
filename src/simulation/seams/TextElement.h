// Seam: a text element of the interface module; holds the text it was given.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Verdane::Seams {

class TextElement : public engine::Component {
public:
    void SetText(std::string a_sText) { text = std::move(a_sText); }
    std::string text;
};

} // namespace Verdane::Seams
