#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// children. The world pose is derived and cached: a write marks the node and its subtree
// stale, a read recomputes only what is stale, so reading a deep node costs no parent walk.
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Euler angles in degrees, applied z, then x, then y (the original engine's order), and back
// (each angle in [0, 360)).
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}

    GameObject* gameObject() const { return go_; }
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays (as the original engine's default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct children, "a/b" paths
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& v) {
        localPosition_ = v;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& v) {
        localScale_ = v;
        Touch();
    }
    // Degrees.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const { return Vector3(World().matrix[3]); }
    void setPosition(const Vector3& v);
    Quaternion rotation() const { return World().rotation; }
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const { return World().scale; }

    const glm::mat4& localToWorldMatrix() const { return World().matrix; }
    glm::mat4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& delta) { setPosition(position() + delta); }

    // Changes whenever the world pose changes (its own or an ancestor's), so a follower
    // (a physics body, a bone) syncs only when it moved.
    std::uint64_t version() const {
        World();
        return version_;
    }

private:
    friend class GameObject;
    friend class ObjectStore;
    struct WorldPose {
        glm::mat4 matrix{1};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    const WorldPose& World() const {
        if (stale_) Recompute();
        return world_;
    }
    void Recompute() const;
    // Marks this node and its subtree stale; a stale node's subtree is stale already.
    void Touch();
    void Unlink();

    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable bool stale_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace engine
