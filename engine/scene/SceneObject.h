// A named node of the scene: one transform, components, children; owned by its parent or the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// Ownership runs downwards: components_ and children_ own their entries, while scene_ and parent_
// are plain back pointers. transform_ holds the address of this object, so an instance must stay
// where it was built; the lists therefore keep objects through unique_ptr.
class SceneObject : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    Scene* scene() const { return scene_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // T's constructor runs before owner_ is set, so it cannot reach the object or its other
    // components. On an active object Awake, and OnEnable if the component is enabled, have run by
    // the time this returns; values the caller sets afterwards come too late for them. The
    // returned pointer does not own the component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }

    // Matches by dynamic_cast, so T may be a base class of the component. The earliest added match
    // wins; disabled components count, those being destroyed do not.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, itself included, because no
        // descendant of it can be active in the hierarchy.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The raw list, which may still hold components marked as destroying.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* parentObject() const { return parent_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    // Appends to one shared vector throughout the recursion, giving the order self, first child's
    // subtree, next child's subtree.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void MarkDestroying();

    Scene* scene_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's own cached value. With activeSelf_ true under
    // an inactive parent it is false; RefreshActive must run after either input changes.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // Declared last, so on destruction the children go first, then the components, then
    // transform_.
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// Defined here because the bodies need the complete SceneObject type. They dereference owner_, so
// the component must already be attached.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
