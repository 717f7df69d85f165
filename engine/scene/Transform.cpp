/*
 * Computes world placement by walking up the parent chain on each read, and turns world values
 * back into local ones on each write. The tree itself lives in the SceneObject lists, so parent
 * and sibling changes move owning pointers between or within those lists. SetParent also refreshes
 * the active state, which can run component handlers.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    return owner_->parent_ ? owner_->parent_->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return owner_->children_[index]->transform();
}

// Each part is matched against direct children only, inactive ones included. For "a/b" the head is
// "a" and the rest "b" is searched below it; if the first "a" has no "b", the next child named "a"
// is tried.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& ch : owner_->children_) {
        if (ch->name() != head) continue;
        if (slash == std::string::npos) return ch->transform();
        if (Transform* t = ch->transform()->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent reject self-parenting with the
// same test. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    // World values must be read before the parent changes, since they are derived through it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* scene = owner_->scene();
    // Ownership rests in self between the two lists, so the object survives the move.
    std::unique_ptr<SceneObject> self = scene->Detach(owner_);
    SceneObject* np = newParent ? newParent->gameObject() : nullptr;
    owner_->parent_ = np;
    if (np) np->children_.push_back(std::move(self));
    else scene->roots_.push_back(std::move(self));
    // The setters below convert through parent(), so parent_ must already be the new one. Without
    // this branch the local values stay and the world placement follows the new parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be
        // undone, so the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last so that handlers it triggers see the final parent and placement.
    owner_->RefreshActive(np ? np->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene()->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D. The check on cur ensures the list is not empty, so the upper bound is
    // at least 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(item));
}

// The huge index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 pos) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
}

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* p = parent();
    // Removes the parent's rotation from the left: a world yaw of 120 degrees under a parent yaw
    // of 90 leaves a local yaw of 30.
    localRotation_ = (p ? p->rotation().Inverse() * q : q).Normalized();
}

// A per-axis product that ignores rotation, so the skew from a rotated child under an unevenly
// scaled parent is not represented.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 d, Space space) {
    // Self turns d by the rotation but does not scale it, so a length of 2 moves 2 world units at
    // any scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    if (space == Space::Self) localRotation_ = (localRotation_ * q).Normalized();
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    if (space == Space::Self) localRotation_ = (localRotation_ * q).Normalized();
    else SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // Turns the offset from the pivot: at (3,0,0), 180 degrees about y around (1,0,0) turns
    // (2,0,0) into (-2,0,0) and ends at (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 f = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (f.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(f, worldUp));
}

} // namespace engine
