/*
 * Wakes, enables and disables components as their object becomes active or inactive.
 * AttachComponent wakes a component at once on an active object; otherwise RefreshActive does so
 * when SetActive or a change of parent turns the branch on. The awoken_ and enabledCalled_ flags
 * of each component record which calls it has already had.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), transform_(this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() = default;

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    if (raw->name().empty()) raw->SetName(name());
    components_.push_back(std::move(c));
    scene_->Register(raw);
    if (!activeInHierarchy_) return; // woken when the object first becomes active
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled the component, deactivated the object or marked it for destruction,
    // so all three are tested after it returns.
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroying_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Index loop: a handler may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            // The raw pointer stays valid if a handler grows components_, since only the
            // unique_ptrs move.
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else {
                scene_->StopRoutines(c);
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    // Passes the member rather than now, because a handler above may have switched this object
    // again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

// Flags the whole subtree and frees nothing; component look-ups skip flagged components from here
// on.
void SceneObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->MarkDestroying();
}

} // namespace engine
