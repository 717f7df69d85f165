/*
 * Walks the whole scene tree depth first, parents before children, and lists the objects that
 * match a layer mask or a tag.
 */
#include "core/logging/TagAndLayerSearch.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace TarnwickCore {

void TagAndLayerSearch::Search() {
    layerSearchResults.clear();
    tagsSearchResults.clear();
    for (const auto& root : scene()->roots()) Visit(root.get());
}

void TagAndLayerSearch::Visit(engine::SceneObject* a_object) {
    const int layer = a_object->layer();
    // The range test comes first because shifting by a negative amount or by 32 is undefined. A
    // mask of 5 selects layers 0 and 2.
    if (layer >= 0 && layer < 32 && (layersToSearch & (1u << layer))) layerSearchResults.emplace_back(a_object);
    for (const std::string& tag : tagsToSearch)
        if (a_object->CompareTag(tag)) tagsSearchResults.emplace_back(a_object);
    for (const auto& child : a_object->children()) Visit(child.get());
}

void TagAndLayerSearch::Clear() {
    layerSearchResults.clear();
    tagsSearchResults.clear();
    tagsToSearch.clear();
    layersToSearch = 0;
}

} // namespace TarnwickCore
