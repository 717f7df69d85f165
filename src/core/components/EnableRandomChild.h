// Shows one of its children, drawn at creation; the last child is never drawn (a draw from 0 to
// n - 2), so authors keep a fallback variant last.
#pragma once

#include "engine/scene/Component.h"

namespace TarnwickCore {

class EnableRandomChild : public engine::Component {
public:
    /// Draws and shows one child; the creation step calls it.
    void Choose();

protected:
    void Awake() override { Choose(); }
};

} // namespace TarnwickCore
