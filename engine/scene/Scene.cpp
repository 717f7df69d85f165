/*
 * Owns the object tree and drives its components frame by frame. BeginFrame advances the clock and
 * runs starts, fixed steps, updates, delayed calls, routines and late updates; EndFrame runs the
 * end-of-frame work and then frees what was destroyed. Callbacks may create or destroy things at
 * any point, so removal is mostly a mark or a null slot that a later sweep clears, and the loops
 * go by index. Routines and delayed calls live in lists here, tied to the component that started
 * them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"

namespace engine {

// One running coroutine. Entries are heap-allocated, so references to them survive growth of
// routines_. Stopping one only sets done; the entry is erased later by the sweep in RunRoutines,
// so a routine that stops itself does not have its frame destroyed while it runs.
struct Scene::RoutineEntry {
    RoutineId id = 0;
    RoutineId parent = 0; // the routine waiting for this one, if any
    Routine::Handle handle;
    Weak<Component> owner;
    // Used only for comparing addresses, since the weak handle reads as null once the owner is
    // gone.
    const Component* ownerRaw = nullptr;
    int yieldFrame = 0;
    double until = 0.0;
    // Id of the nested routine this one waits for, or 0. It keeps a finished child from resuming
    // its parent twice.
    RoutineId waitingOn = 0;
    bool done = false;
    ~RoutineEntry() {
        // A finished coroutine stays suspended at its end, so its frame must be destroyed here as
        // well.
        if (handle) handle.destroy();
    }
};

struct Scene::InvokeEntry {
    Weak<Component> owner;
    const Component* ownerRaw = nullptr;
    std::function<void()> fn;
    double at = 0.0;
    float repeat = 0.0f;
    std::string key;
    bool cancelled = false;
};

// A missing registry or input is replaced by one the scene owns. Those passed in are only pointed
// at and must outlive the scene.
Scene::Scene(Resources* resources, InputState* input, uint64_t seed) : random_(seed) {
    if (!resources) ownResources_ = std::make_unique<Resources>();
    if (!input) ownInput_ = std::make_unique<InputState>();
    resources_ = resources ? resources : ownResources_.get();
    input_ = input ? input : ownInput_.get();
}

Scene::~Scene() {
    // Set first so that teardown callbacks cannot start new routines.
    tearingDown_ = true;
    routines_.clear();
    invokes_.clear();
    while (!roots_.empty()) {
        auto obj = std::move(roots_.back());
        roots_.pop_back();
        obj->MarkDestroying();
        FreeObject(std::move(obj));
    }
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        SceneObject* p = parent->gameObject();
        raw->parent_ = p;
        raw->activeInHierarchy_ = p->activeInHierarchy();
        p->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

SceneObject* Scene::Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    // Build under an inactive holder so nothing wakes before it is named and placed.
    SceneObject* holder = CreateObject("__instantiate");
    holder->SetActive(false);
    SceneObject* root = t.build ? t.build(*this, holder->transform()) : nullptr;
    if (root) {
        root->SetName(t.name + "(Clone)");
        // Must happen before the holder is destroyed, or the new tree would be freed with it.
        root->transform()->SetParent(parent, worldPositionStays);
    }
    DestroyImmediate(holder);
    return root;
}

SceneObject* Scene::Instantiate(const std::string& resourcePath, Transform* parent, bool worldPositionStays) {
    const Template* t = resources_->LoadTemplate(resourcePath);
    return t ? Instantiate(*t, parent, worldPositionStays) : nullptr;
}

// Marks the object now and frees it in FlushDestroyed. The mark makes a second call harmless, and
// the weak entry reads as none if the object is freed earlier along with its parent.
void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->destroying_) return;
    obj->MarkDestroying();
    pendingObjects_.emplace_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    pendingComponents_.emplace_back(c);
}

void Scene::Destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0.0f) return Destroy(obj);
    // The delay counts scaled time, so it stretches or stops with timeScale.
    delayedDestroys_.emplace_back(time_.time + delay, Weak<SceneObject>(obj));
}

void Scene::DestroyImmediate(SceneObject* obj) {
    if (!obj) return;
    obj->MarkDestroying();
    FreeObject(Detach(obj));
}

// Takes ownership out of the parent's list or the roots. It returns null when the object is not
// there, which FreeObject ignores.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != obj) continue;
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    }
    return nullptr;
}

// Stops pending work before the callbacks. OnDisable runs only to match an earlier OnEnable, and
// OnDestroy only for a component that was awoken.
void Scene::TearDownComponent(Component* c) {
    StopRoutines(c);
    CancelInvoke(c, {});
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    Unregister(c);
}

// An object's own components are torn down before its children, yet their memory is kept until the
// children are done, so a child's OnDestroy can still reach them.
void Scene::FreeObject(std::unique_ptr<SceneObject> obj) {
    if (!obj) return;
    for (size_t i = 0; i < obj->components_.size(); ++i) TearDownComponent(obj->components_[i].get());
    while (!obj->children_.empty()) {
        auto ch = std::move(obj->children_.back());
        obj->children_.pop_back();
        FreeObject(std::move(ch));
    }
    obj->components_.clear();
}

// Clears the slot instead of erasing it, so loops over components_ keep their positions; EndFrame
// closes the gaps.
void Scene::Unregister(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
        *it = nullptr;
        componentsDirty_ = true;
    }
}

bool Scene::Usable(const Component* c, bool includeInactive) {
    return c && !c->destroying_ && (includeInactive || c->gameObject()->activeInHierarchy());
}

namespace {
template <class Pred>
SceneObject* FindFirst(const std::vector<std::unique_ptr<SceneObject>>& list, const Pred& pred) {
    for (const auto& o : list) {
        // An inactive or dying object hides its whole subtree from the search.
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        if (pred(*o)) return o.get();
        if (SceneObject* f = FindFirst(o->children(), pred)) return f;
    }
    return nullptr;
}
template <class Pred>
void FindEvery(const std::vector<std::unique_ptr<SceneObject>>& list, const Pred& pred,
               std::vector<SceneObject*>& out) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        if (pred(*o)) out.push_back(o.get());
        FindEvery(o->children(), pred, out);
    }
}
} // namespace

SceneObject* Scene::Find(const std::string& name) const {
    return FindFirst(roots_, [&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    return FindFirst(roots_, [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    FindEvery(roots_, [&](const SceneObject& o) { return o.tag() == tag; }, out);
    return out;
}

Camera* Scene::mainCamera() const {
    for (Component* c : components_)
        if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isActiveAndEnabled() && cam->CompareTag("MainCamera"))
            return cam;
    return nullptr;
}

void Scene::CallAtEndOfFrame(std::function<void()> fn) { endOfFrameCalls_.push_back(std::move(fn)); }

void Scene::BeginFrame(float realDeltaTime) {
    float real = std::max(0.0f, realDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.realtimeSinceStartup += real;
    // Only scaled time is capped. With a maximum of 0.1 and timeScale 0.5, a hitch of 1 s moves
    // time by 0.05 but unscaledTime by 1.
    time_.deltaTime = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (auto& [at, obj] : delayedDestroys_)
        if (obj && time_.time >= at) {
            Destroy(obj.Get());
            // Emptied so that the sweep below drops it, together with entries whose object has
            // died in the meantime.
            obj.Reset();
        }
    std::erase_if(delayedDestroys_, [](const auto& d) { return !d.second; });

    RunStarts();
    RunFixedSteps();
    // The count is fixed before the loop, so components added by an Update wait for a later pass.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->Update();
    RunInvokes();
    RunRoutines(false);
    n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
}

void Scene::EndFrame() {
    RunRoutines(true);
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->OnEndOfFrame();
    // Moved out first: a call that queues another one leaves it for the next EndFrame instead of
    // changing the list being run.
    auto calls = std::move(endOfFrameCalls_);
    endOfFrameCalls_.clear();
    for (auto& fn : calls) fn();
    FlushDestroyed();
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void Scene::RunStarts() {
    // The size is read afresh each time, so components added by a Start are started in this same
    // pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunFixedSteps() {
    float frameDelta = time_.deltaTime;
    // Catches up in whole steps and carries the rest over. With steps of 0.02, time 0.05 and
    // fixedTime 0, it runs two steps, stops at 0.04 and leaves 0.01. The small tolerance keeps
    // rounding from delaying a step that is just due.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedTimeStep = true;
        // FixedUpdate sees the step length as deltaTime; the frame's own value is put back after
        // each step.
        time_.deltaTime = time_.fixedDeltaTime;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = components_[i]; c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        time_.inFixedTimeStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Scene::FlushDestroyed() {
    // Repeats because OnDestroy may destroy more, which is then freed in the same frame.
    // Components go before objects, so one that was destroyed on its own is already off its
    // object's list when that object is freed.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& w : comps) {
            Component* c = w.Get();
            if (!c) continue;
            TearDownComponent(c);
            auto& list = c->gameObject()->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& w : objs)
            if (SceneObject* o = w.Get()) FreeObject(Detach(o));
    }
}

// ---- routines ----

RoutineId Scene::StartRoutine(Component* owner, Routine r) {
    // Returns 0 for an empty routine, a missing or inactive owner, or a scene being torn down. A
    // refused routine is destroyed along with the parameter r.
    if (!r.valid() || !owner || tearingDown_ || !owner->gameObject()->activeInHierarchy()) return 0;
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->handle = r.Release();
    e->owner = Weak<Component>(owner);
    e->ownerRaw = owner;
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    RoutineId id = ref.id;
    ResumeRoutine(ref);
    return id;
}

// Runs the coroutine to its next wait and turns that wait into a frame number or an absolute time.
// A nested routine becomes its own entry and starts at once; when it ends, it resumes its parent
// from here, not from RunRoutines.
bool Scene::ResumeRoutine(RoutineEntry& e) {
    e.handle.resume();
    auto& p = e.handle.promise();
    switch (p.wait) {
    case RoutineWait::Done: e.done = true; break;
    case RoutineWait::NextFrame: e.yieldFrame = time_.frameCount; break;
    case RoutineWait::Seconds: e.until = time_.time + p.until; break;
    case RoutineWait::SecondsRealtime: e.until = time_.realtimeSinceStartup + p.until; break;
    case RoutineWait::Child: {
        auto child = std::make_unique<RoutineEntry>();
        child->id = nextRoutineId_++;
        child->parent = e.id;
        child->handle = std::exchange(p.child, {});
        child->owner = e.owner;
        child->ownerRaw = e.ownerRaw;
        // Set before the child runs, because a child that finishes without waiting looks for its
        // parent straight away.
        e.waitingOn = child->id;
        RoutineEntry& cref = *child;
        routines_.push_back(std::move(child)); // e stays valid: entries are heap-allocated
        ResumeRoutine(cref);
        break;
    }
    default: break;
    }
    if (e.done && e.parent) {
        for (size_t i = 0; i < routines_.size(); ++i) {
            RoutineEntry& parent = *routines_[i];
            if (parent.id == e.parent && !parent.done && parent.waitingOn == e.id) {
                // Cleared before resuming. When a child finishes at once, this search can run
                // again further up the call chain, and it then no longer finds a match.
                parent.waitingOn = 0;
                ResumeRoutine(parent);
                break;
            }
        }
    }
    return !e.done;
}

// Called twice a frame: the pass with endOfFrame false serves frame, time and condition waits, the
// other only EndOfFrame waits. A routine whose owner is gone, dying or inactive is ended, not
// paused.
void Scene::RunRoutines(bool endOfFrame) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.done) continue;
        Component* owner = e.owner.Get();
        if (!owner || owner->destroying_ || !owner->gameObject()->activeInHierarchy()) {
            e.done = true;
            continue;
        }
        const auto& p = e.handle.promise();
        bool ready = false;
        switch (p.wait) {
        // The frame test keeps a routine that has just yielded from running again in the same
        // frame.
        case RoutineWait::NextFrame: ready = !endOfFrame && time_.frameCount > e.yieldFrame; break;
        case RoutineWait::EndOfFrame: ready = endOfFrame; break;
        case RoutineWait::Seconds: ready = !endOfFrame && time_.time >= e.until; break;
        case RoutineWait::SecondsRealtime: ready = !endOfFrame && time_.realtimeSinceStartup >= e.until; break;
        case RoutineWait::Until: ready = !endOfFrame && (!p.condition || p.condition()); break;
        case RoutineWait::None: ready = !endOfFrame; break;
        default: break; // Child: resumed by the child's completion
        }
        if (ready) ResumeRoutine(e);
    }
    std::erase_if(routines_, [](const auto& e) { return e->done; });
}

void Scene::StopRoutine(RoutineId id) {
    // Top-level routines have parent 0, so without this check an id of 0 would stop them all.
    if (id == 0) return;
    for (auto& e : routines_)
        if (e->id == id || e->parent == id) e->done = true;
}

void Scene::StopRoutines(const Component* owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == owner) e->done = true;
}

// ---- delayed calls ----

void Scene::AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeat, std::string key) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = Weak<Component>(owner);
    e->ownerRaw = owner;
    e->fn = std::move(fn);
    e->at = time_.time + std::max(0.0f, delay);
    e->repeat = repeat;
    e->key = std::move(key);
    invokes_.push_back(std::move(e));
}

void Scene::RunInvokes() {
    for (size_t i = 0; i < invokes_.size(); ++i) {
        InvokeEntry& e = *invokes_[i];
        if (e.cancelled) continue;
        if (!e.owner || e.owner->destroying_) {
            e.cancelled = true;
            continue;
        }
        if (time_.time < e.at) continue;
        // The next time follows from the due time, not from now, so late frames add no drift: due
        // at 1.0 and run at 1.03 with repeat 0.5, it is next due at 1.5. One pass makes at most
        // one call per entry.
        if (e.repeat > 0.0f) e.at += e.repeat;
        else e.cancelled = true;
        auto fn = e.fn; // the call may add invokes and move the list
        fn();
    }
    std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

// An empty key matches all of the owner's calls. Entries are only marked, so a call may cancel
// itself while it runs.
void Scene::CancelInvoke(const Component* owner, const std::string& key) {
    for (auto& e : invokes_)
        if (e->ownerRaw == owner && (key.empty() || e->key == key)) e->cancelled = true;
}

bool Scene::IsInvoking(const Component* owner, const std::string& key) const {
    for (const auto& e : invokes_)
        if (!e->cancelled && e->ownerRaw == owner && (key.empty() || e->key == key)) return true;
    return false;
}

} // namespace engine
