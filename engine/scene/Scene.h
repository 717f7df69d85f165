// One running scene: owns the object tree, drives the component lifecycle and routines each
// frame, and gives components the frame clock, the random source, input and resources.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"

namespace engine {

class Resources;
class InputState;
class Camera;
struct Template;

class Scene {
public:
    // Resources and input may be shared with the application; when absent the scene makes its own.
    explicit Scene(Resources* resources = nullptr, InputState* input = nullptr, uint64_t seed = 0x5eed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template; under a parent, worldPositionStays keeps the template's world placement,
    // otherwise its placement becomes local to the parent. Instances are named name + "(Clone)".
    SceneObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
    SceneObject* Instantiate(const std::string& resourcePath, Transform* parent = nullptr,
                             bool worldPositionStays = false);

    // Takes effect at the end of the frame; until then the object still reads as alive.
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);
    void Destroy(SceneObject* obj, float delay);
    void DestroyImmediate(SceneObject* obj);

    // Active objects only, as the game expects of a by-name look-up.
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Usable(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Usable(c, includeInactive)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The first enabled camera tagged "MainCamera", or none.
    Camera* mainCamera() const;

    // One frame in two halves, so the renderer can draw between them.
    void BeginFrame(float realDeltaTime);
    void EndFrame();
    void Step(float realDeltaTime) {
        BeginFrame(realDeltaTime);
        EndFrame();
    }
    // Runs once at the end of the current frame, after every per-frame step.
    void CallAtEndOfFrame(std::function<void()> fn);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Resources& resources() { return *resources_; }
    InputState& input() { return *input_; }

    // A per-scene subsystem (physics world, render lists...) made on first use with T(Scene&)
    // and kept until the scene is gone, after every object has been torn down.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_unique<ServiceHolder<T>>(*this);
            T& ref = holder->value;
            services_.emplace(std::type_index(typeid(T)), std::move(holder));
            return ref;
        }
        return static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }

    // Used by Component.
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    void AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeat, std::string key);
    void CancelInvoke(const Component* owner, const std::string& key);
    bool IsInvoking(const Component* owner, const std::string& key) const;
    size_t componentCount() const { return components_.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    struct RoutineEntry;
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder : ServiceBase {
        explicit ServiceHolder(Scene& s) : value(s) {}
        T value;
    };
    struct InvokeEntry;

    static bool Usable(const Component* c, bool includeInactive);
    void Register(Component* c) { components_.push_back(c); }
    void Unregister(Component* c);
    void RunFixedSteps();
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    bool ResumeRoutine(RoutineEntry& e);
    void FlushDestroyed();
    void FreeObject(std::unique_ptr<SceneObject> obj);
    void TearDownComponent(Component* c);
    std::unique_ptr<SceneObject> Detach(SceneObject* obj);

    // Declared first so it is destroyed last, after objects that unregister from services.
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::unique_ptr<Resources> ownResources_;
    std::unique_ptr<InputState> ownInput_;
    Resources* resources_;
    InputState* input_;
    Time time_;
    Screen screen_;
    Random random_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_; // flat, for the per-frame passes
    bool componentsDirty_ = false;       // null entries to compact
    std::vector<Weak<SceneObject>> pendingObjects_;
    std::vector<Weak<Component>> pendingComponents_;
    std::vector<std::pair<double, Weak<SceneObject>>> delayedDestroys_;
    std::vector<std::function<void()>> endOfFrameCalls_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    RoutineId nextRoutineId_ = 1;
    bool tearingDown_ = false;
};

} // namespace engine
