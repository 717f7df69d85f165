/*
 * Keeps templates and assets in maps keyed by path. A path's asset sits either in lazy_ as a maker
 * or in assets_ as a result, and loading moves it from the first to the second.
 */
#include "engine/scene/Resources.h"

namespace engine {

std::string Resources::LastPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The added slash keeps "Prefabs/Pots" from matching "Prefabs/PotsBig/A". Only direct children
// count: "Prefabs/Pots/Pot_1" is in, "Prefabs/Pots/Old/Pot_1" is not.
bool Resources::InFolder(const std::string& path, const std::string& folder) {
    std::string f = folder;
    if (!f.empty() && f.back() != '/') f += '/';
    if (path.size() <= f.size() || path.compare(0, f.size(), f) != 0) return false;
    return path.find('/', f.size()) == std::string::npos;
}

void Resources::AddTemplate(const std::string& path, std::function<SceneObject*(Scene&, Transform*)> build) {
    templates_[path] = Template{path, LastPart(path), std::move(build)};
}

void Resources::AddAsset(const std::string& path, std::shared_ptr<Object> asset) {
    // A maker left behind would replace this asset at the next load.
    lazy_.erase(path);
    if (asset && asset->name().empty()) asset->SetName(LastPart(path));
    assets_[path] = std::move(asset);
}

void Resources::AddLazyAsset(const std::string& path, std::function<std::shared_ptr<Object>()> make) {
    assets_.erase(path);
    lazy_[path] = std::move(make);
}

void Resources::MakeLazyAsset(const std::string& path) const {
    auto it = lazy_.find(path);
    if (it == lazy_.end()) return;
    auto make = std::move(it->second);
    lazy_.erase(it); // before making: a maker that loads its own path finds nothing, not itself
    std::shared_ptr<Object> asset = make ? make() : nullptr;
    if (asset && asset->name().empty()) asset->SetName(LastPart(path));
    // A null result is stored too, so a failed maker is not run again.
    assets_[path] = std::move(asset);
}

void Resources::MakeLazyAssetsIn(const std::string& folder) const {
    // Paths are collected first because making an asset erases from lazy_, which would break the
    // loop over it.
    std::vector<std::string> due;
    for (const auto& [path, make] : lazy_)
        if (InFolder(path, folder)) due.push_back(path);
    for (const std::string& path : due) MakeLazyAsset(path);
}

std::shared_ptr<Object> Resources::LoadObject(const std::string& path) const {
    MakeLazyAsset(path);
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

// The pointer leads into a map node, so it stays valid while other templates are added.
const Template* Resources::LoadTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<const Template*> Resources::LoadAllTemplates(const std::string& folder) const {
    std::vector<const Template*> out;
    for (const auto& [path, t] : templates_)
        if (InFolder(path, folder)) out.push_back(&t);
    return out;
}

} // namespace engine
