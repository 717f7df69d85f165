/*
 * Finds scene objects and components by name through a cache that each scene holds as a service. A
 * cache adds itself to one shared list when built and leaves it when destroyed, which is how the
 * Clear without a scene reaches them. Component look-up is split into a find and a store step, so
 * the template in the header handles only the typed part between them.
 */
#include "core/shared/SceneObjectDirectory.h"

#include <algorithm>

namespace TarnwickCore {

std::vector<SceneObjectDirectory::Cache*>& SceneObjectDirectory::LiveCaches() {
    // Built on the first call, so the list exists by the time a cache registers itself.
    static std::vector<Cache*> caches;
    return caches;
}

SceneObjectDirectory::Cache::Cache(engine::Scene&) { LiveCaches().push_back(this); }

SceneObjectDirectory::Cache::~Cache() { std::erase(LiveCaches(), this); }

void SceneObjectDirectory::Cache::Clear() {
    objects.clear();
    components.clear();
}

engine::SceneObject* SceneObjectDirectory::GetSceneObject(engine::Scene& a_scene, const std::string& a_sName) {
    Cache& cache = a_scene.Service<Cache>();
    auto it = cache.objects.find(a_sName);
    if (it != cache.objects.end()) return it->second.Get();
    engine::SceneObject* object = a_scene.Find(a_sName);
    if (object) cache.objects.emplace(a_sName, engine::Weak<engine::SceneObject>(object));
    return object;
}

engine::Component* SceneObjectDirectory::FindCachedComponent(engine::Scene& a_scene, const std::string& a_sName,
                                                             std::type_index a_type, bool& a_found) {
    Cache& cache = a_scene.Service<Cache>();
    auto it = cache.components.find({a_sName, a_type});
    // Reported apart from the pointer, because an entry whose component was freed also gives null,
    // and that must count as a hit.
    a_found = it != cache.components.end();
    return a_found ? it->second.Get() : nullptr;
}

void SceneObjectDirectory::CacheComponent(engine::Scene& a_scene, const std::string& a_sName,
                                          std::type_index a_type, engine::Component* a_component) {
    a_scene.Service<Cache>().components.emplace(std::make_pair(a_sName, a_type),
                                                engine::Weak<engine::Component>(a_component));
}

void SceneObjectDirectory::Clear() {
    for (Cache* cache : LiveCaches()) cache->Clear();
}

void SceneObjectDirectory::Clear(engine::Scene& a_scene) { a_scene.Service<Cache>().Clear(); }

} // namespace TarnwickCore
