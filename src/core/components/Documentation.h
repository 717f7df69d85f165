// Notes for authors kept beside the content: a titled list of sections, some with a link. They
// carry no behaviour.
#pragma once

#include <string>
#include <vector>

#include "core/shared/QuillScriptable.h"

namespace TarnwickCore {

struct Section {
    std::string heading;
    std::string text;
    std::string linkText;
    std::string url;
};

class Documentation : public QuillScriptable {
public:
    std::string title;
    std::vector<Section> sections;
};

class NoteList : public QuillScriptable {};

} // namespace TarnwickCore
