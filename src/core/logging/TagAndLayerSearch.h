// A developer's scene search: every object on the chosen layers, and every object with one of the
// chosen tags (listed once per matching entry).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
}

namespace TarnwickCore {

class TagAndLayerSearch : public engine::Component {
public:
    uint32_t layersToSearch = 0;
    std::vector<std::string> tagsToSearch;
    std::vector<engine::Weak<engine::SceneObject>> layerSearchResults;
    std::vector<engine::Weak<engine::SceneObject>> tagsSearchResults;

    void Search();
    void Clear();

private:
    void Visit(engine::SceneObject* a_object);
};

} // namespace TarnwickCore
