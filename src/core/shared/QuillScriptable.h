// Base of the framework's data assets: authored once per project, shared by every component that
// references them, independent of any scene.
#pragma once

#include "engine/scene/Object.h"

namespace TarnwickCore {

class QuillScriptable : public engine::Object {
public:
    /// The authoring tool calls this after the asset was edited.
    virtual void OnValidate() {}
};

} // namespace TarnwickCore
