// A directory of well-known scene objects by name ("UserInput", "Camera", "Pot", ...), and of
// components on them by name and type, cached on first look-up. Each scene keeps its own caches,
// which go with it when it is torn down; cached entries are weak and read none once freed.
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"

namespace TarnwickCore {

class SceneObjectDirectory {
public:
    SceneObjectDirectory() = delete;

    /// The cached object for the name or, on first use, the active object of that name, which is then
    /// cached. A name with no object gives none and is not cached. Cached entries are never refreshed:
    /// once the cached object is freed the name reads none until Clear.
    static engine::SceneObject* GetSceneObject(engine::Scene& a_scene, const std::string& a_sName);

    /// The component of type T on GetSceneObject(name), cached under the name and the type.
    /// None (not cached) when there is no such object or component.
    template <class T>
    static T* GetSceneComponent(engine::Scene& a_scene, const std::string& a_sName);

    /// Empties both caches of every scene.
    static void Clear();
    /// Empties both caches of one scene.
    static void Clear(engine::Scene& a_scene);

    /// Per-scene storage; a scene service so it is freed with its scene.
    class Cache {
    public:
        explicit Cache(engine::Scene& a_scene);
        ~Cache();
        Cache(const Cache&) = delete;
        Cache& operator=(const Cache&) = delete;

        void Clear();

        std::map<std::string, engine::Weak<engine::SceneObject>> objects;
        std::map<std::pair<std::string, std::type_index>, engine::Weak<engine::Component>> components;
    };

private:
    static engine::Component* FindCachedComponent(engine::Scene& a_scene, const std::string& a_sName,
                                                  std::type_index a_type, bool& a_found);
    static void CacheComponent(engine::Scene& a_scene, const std::string& a_sName, std::type_index a_type,
                               engine::Component* a_component);
    static std::vector<Cache*>& LiveCaches();
};

template <class T>
T* SceneObjectDirectory::GetSceneComponent(engine::Scene& a_scene, const std::string& a_sName) {
    const std::type_index type(typeid(T));
    bool found = false;
    engine::Component* cached = FindCachedComponent(a_scene, a_sName, type, found);
    if (found) return dynamic_cast<T*>(cached);
    engine::SceneObject* object = GetSceneObject(a_scene, a_sName);
    if (!object) return nullptr;
    T* component = object->GetComponent<T>();
    if (!component) return nullptr;
    CacheComponent(a_scene, a_sName, type, component);
    return component;
}

} // namespace TarnwickCore
