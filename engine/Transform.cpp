/*
 * Implements the transform tree: local pose, parent links, sibling order and a lazily computed
 * world pose. Setters change local values and call Touch, which marks the subtree stale; reads go
 * through World(), which calls Recompute when needed and pulls in the parent's pose first.
 * World-space setters convert into the parent's space and then use the local setters. SetParent
 * relinks the node, restores its world pose on request and then tells the game object about a
 * change of activity.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

const std::shared_ptr<ObjectHandle>& TransformOwnerHandle(const Transform* t) { return t->gameObject()->handle(); }

namespace {

glm::mat4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1), t) * glm::mat4_cast(r);
    return glm::scale(m, s);
}

// Maps an angle into [0, 360): -90 gives 270 and 725 gives 5. Values a hair under 360 become 0, so
// rounding noise around zero does not show up as a full turn.
float Wrap360(float deg) {
    float v = std::fmod(deg, 360.0f);
    if (v < 0) v += 360.0f;
    if (v >= 359.9999f) v = 0;
    return v;
}

}  // namespace

// z, then x, then y: the matrix Ry * Rx * Rz, which is GLM's YXZ order.
Quaternion QuaternionFromEuler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::Touch() {
    // A stale node can have no fresh descendant, because reading a descendant refreshes its
    // ancestors first. That makes it right to stop here, and repeated writes without a read in
    // between cost one walk and one version step.
    if (stale_) return;
    stale_ = true;
    ++version_;
    for (auto* c : children_) c->Touch();
}

void Transform::Recompute() const {
    const glm::mat4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // May recurse upward, but stops at the first ancestor whose cached pose is still valid.
        const WorldPose& p = parent_->World();
        world_.matrix = p.matrix * local;
        world_.rotation = p.rotation * localRotation_;
        // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
        // parent this is an approximation while the matrix stays exact.
        world_.scale = p.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
}

void Transform::Unlink() {
    if (!parent_) return;
    // Pools park and unpark the newest child most, so search from the back.
    auto& sib = parent_->children_;
    auto it = std::find(sib.rbegin(), sib.rend(), this);
    // Turns the reverse iterator into the forward one for the same element; base() alone would
    // point one past it.
    if (it != sib.rend()) sib.erase(std::next(it).base());
    parent_ = nullptr;
    detail::BumpHierarchyEpoch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this node there would close a loop and make every
    // upward walk endless.
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Can't make a transform a child of itself or of its own child");
            return;
        }
    const bool wasActive = go_->activeInHierarchy();
    // The world pose must be read before the links change, since afterwards it would be derived
    // from the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    Unlink();
    parent_ = parent;
    detail::BumpHierarchyEpoch();
    if (parent_) {
        parent_->children_.push_back(this);
        go_->SetSceneRecursive(parent_->go_->scene_);
    }
    // Needed even when the local values are kept, because the same local pose now means another
    // world pose.
    Touch();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's
        // scale is 0 the world value is used as it is, avoiding a division by zero.
        setLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    go_->RefreshActive();
    const bool nowActive = go_->activeInHierarchy();
    if (wasActive && !nowActive) go_->DeactivateTree();
    if (!wasActive && nowActive) go_->ActivateTree();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so the index counts positions among the other siblings: moving A to 1 in A,
    // B, C gives B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}
// Far beyond any real child count, so the clamp turns it into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->go_->name() != head) continue;
        if (slash == std::string::npos) return c;
        // If the rest of the path fails under this child, the loop tries the next sibling of the
        // same name.
        if (auto* f = c->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}
Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
bool Transform::IsChildOf(const Transform* other) const {
    for (auto* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& d) { setLocalRotation(QuaternionFromEuler(d)); }

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
void Transform::setPosition(const Vector3& v) {
    setLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * glm::vec4(v, 1)) : v);
}
void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }
void Transform::setEulerAngles(const Vector3& d) { setRotation(QuaternionFromEuler(d)); }
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * glm::vec4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target on top of the object gives no direction to normalize, so the rotation is left
    // alone.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
