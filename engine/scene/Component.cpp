/*
 * Gives components short paths to their object and its scene, which hold the routines, delayed
 * calls, clock and random source. The forwarders read owner_ unchecked, so they cannot be used in
 * a component's constructor, where it is still null.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

Transform* Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_->scene(); }
const std::string& Component::objectName() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }
const Time& Component::time() const { return owner_->scene()->time(); }
Random& Component::random() const { return owner_->scene()->random(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroying_;
}

// On an inactive or dying object only the flag changes.
void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    // enabledCalled_ is switched before the callback, so a SetEnabled made inside it still keeps
    // OnEnable and OnDisable paired.
    if (e && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine r) { return scene()->StartRoutine(this, std::move(r)); }
// The id alone decides: the owner is not checked.
void Component::StopRoutine(RoutineId id) { scene()->StopRoutine(id); }
void Component::StopAllRoutines() { scene()->StopRoutines(this); }

void Component::Invoke(std::function<void()> fn, float delay, float repeatRate, std::string key) {
    scene()->AddInvoke(this, std::move(fn), delay, repeatRate, std::move(key));
}
void Component::CancelInvoke(const std::string& key) { scene()->CancelInvoke(this, key); }
bool Component::IsInvoking(const std::string& key) const { return scene()->IsInvoking(this, key); }

} // namespace engine
