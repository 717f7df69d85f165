#include "engine/scene/Resources.h"

namespace engine {

std::string Resources::LastPart(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
    if (asset && asset->name().empty()) asset->SetName(LastPart(path));
    assets_[path] = std::move(asset);
}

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
