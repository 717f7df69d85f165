// Links opened with SDL's URL opener (the desktop's handler: browser, mail program). Only web and
// mail links are handed on; anything else is refused with a log line.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public IUrlOpener {
  public:
    bool OpenURL(const std::string& url) override;
};

} // namespace engine
