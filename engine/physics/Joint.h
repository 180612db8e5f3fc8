#pragma once
// Joins the body on this object to `connectedBody` (or to the world when none). The two
// joined bodies do not collide unless enableCollision is set. Destroying or disabling the
// joint frees the bodies at once.
#include "engine/Object.h"

#include <memory>

namespace engine {

class Rigidbody;
namespace detail {
struct JointProxy;
}

enum class ConfigurableJointMotion { Locked, Limited, Free };

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody() const { return connectedBody_; }
    void setConnectedBody(Rigidbody* body);
    // In this object's local space, and in the connected body's local space.
    Vector3 anchor() const { return anchor_; }
    void setAnchor(const Vector3& a);
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const Vector3& a);
    // When off, the connected anchor is where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // Limits per axis of the joint frame (x, y, z then the three rotations, degrees).
    struct Axis {
        ConfigurableJointMotion motion = ConfigurableJointMotion::Free;
        float lower = 0;  // linear in metres, angular in degrees
        float upper = 0;
    };
    virtual Axis LinearAxis(int i) const = 0;
    virtual Axis AngularAxis(int i) const = 0;
    // Angular spring toward the starting orientation (0 for none).
    virtual float AngularSpring() const { return 0; }
    virtual float AngularDamper() const { return 0; }
    // The joint frame in this object's local space: its x is the joint's main axis.
    virtual Quaternion FrameRotation() const { return Quaternion(1, 0, 0, 0); }

    void OnEnable() override;
    void OnDisable() override;

    detail::JointProxy& proxy() const { return *proxy_; }

protected:
    void MarkDirty();

private:
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0, 0, 0};
    Vector3 connectedAnchor_{0, 0, 0};
    bool enableCollision_ = false;
    std::unique_ptr<detail::JointProxy> proxy_;
};

}  // namespace engine
