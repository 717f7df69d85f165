// Registry of authored templates ("prefabs") and data assets by resource path,
// e.g. "Prefabs/Pots/Pot_1" or "Prefabs/TreeTypes/Oak".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

// A template builds a fresh object tree under the parent it is given; Scene::Instantiate places it.
struct Template {
    std::string path; // full resource path
    std::string name; // last path part: the name instances are given (plus "(Clone)")
    std::function<SceneObject*(Scene&, Transform* parent)> build; // creates its root under parent
};

class Resources {
public:
    void AddTemplate(const std::string& path, std::function<SceneObject*(Scene&, Transform*)> build);
    void AddAsset(const std::string& path, std::shared_ptr<Object> asset);
    // An asset made by make() the first time it is loaded (alone or with its folder), then kept:
    // costly assets (painted icons) cost nothing until someone asks for them.
    void AddLazyAsset(const std::string& path, std::function<std::shared_ptr<Object>()> make);

    // None when nothing is registered at the path.
    const Template* LoadTemplate(const std::string& path) const;
    // Every template directly inside the folder ("Prefabs/Pots" or "Prefabs/Pots/"), ordered by name.
    std::vector<const Template*> LoadAllTemplates(const std::string& folder) const;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(LoadObject(path));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) const {
        MakeLazyAssetsIn(folder);
        std::vector<std::shared_ptr<T>> out;
        for (const auto& [path, asset] : assets_)
            if (InFolder(path, folder))
                if (auto t = std::dynamic_pointer_cast<T>(asset)) out.push_back(t);
        return out;
    }

    static bool InFolder(const std::string& path, const std::string& folder);
    static std::string LastPart(const std::string& path);

private:
    std::shared_ptr<Object> LoadObject(const std::string& path) const;
    void MakeLazyAssetsIn(const std::string& folder) const;
    void MakeLazyAsset(const std::string& path) const;

    std::map<std::string, Template> templates_;           // ordered: folder listings are stable
    // Lazy assets move from lazy_ to assets_ when first made; loading stays a const look-up.
    mutable std::map<std::string, std::shared_ptr<Object>> assets_;
    mutable std::map<std::string, std::function<std::shared_ptr<Object>()>> lazy_;
};

} // namespace engine
