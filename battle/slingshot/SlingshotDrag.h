#pragma once
// One personage's aiming with the slingshot: the pull measured on the drag plane from a
// fixed anchor, smoothed, checked for direction, turned into a launch and shown; the
// release throws when the pull is valid and the shell would land beyond 10.5. One throw per
// activation. The preview measures from the personage; the throw leaves from the hand, so
// its launch is solved again from there.
#include "battle/actions/ThrowParameters.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace qel {

class InGamePersonage;
class Shell;
class SlingshotDragCalculator;
class SlingshotDragView;
class SlingshotLastShotDrawer;
class SlingshotMapMark;
class SlingshotTrajectoryDrawer;
class TrenchPoint;

class SlingshotDrag : public engine::Component {
public:
    enum class DragPhase : int { Idle = 0, PullingOut = 1, Returning = 2, Hidden = 3 };

    static constexpr float kMinThrowDistance = 10.5f;
    static constexpr float kMaxValidAngle = 60;  // degrees from straight back
    static constexpr float kMinFlightTime = 0.1f;

    // Scene references.
    engine::Ref<SlingshotTrajectoryDrawer> trajectoryDrawer;
    engine::Ref<SlingshotLastShotDrawer> lastShotDrawer;
    engine::Ref<SlingshotDragView> dragView;
    engine::Ref<SlingshotDragCalculator> dragCalculator;
    // Scene values.
    float smoothFactor = 0.1f;
    float minDragDistance = 1;
    float viewportXOffset = 0;
    float viewportYOffset = 0.12f;
    int dragFrameInterval = 5;

    void Init(InGamePersonage* personage);
    void StartDrag(engine::Vector2 screenPos);
    void UpdateDrag(engine::Vector2 screenPos);
    void Release(engine::Vector2 screenPos);
    // The drag ends where it is and its views hide.
    void StopAndHideDrag();
    void Cleanup();
    // Measured from the personage.
    engine::Vector3 GetStartDragPos() const;
    // After a walk the reach to the map mark is measured again.
    void OnActionEvent(bool started);

    // The velocity that carries a shell from `hand` to `landing` in the flight time a launch
    // of vertical speed `launchUpSpeed` takes under gravity g (a hand below the ground
    // counts as at it). The time comes back in flightTime.
    static engine::Vector3 SolveFromHand(const engine::Vector3& hand, const engine::Vector3& landing,
                                         float launchUpSpeed, float g, float* flightTime = nullptr);

    // State a view, a test or a panel reads.
    DragPhase Phase() const { return dragPhase_; }
    bool IsDragging() const { return isDragging_; }
    bool ThrowSuccess() const { return throwSuccess_; }
    engine::Vector3 StartMousePos() const { return startMousePos_; }
    engine::Vector3 CurrMousePos() const { return currMousePos_; }
    engine::Vector3 CurrDir() const { return currDir_; }
    float CurrForce() const { return currForce_; }
    float CurrAngle() const { return currAngle_; }
    int CurrPower() const { return currPower_; }
    float CurrDistance() const { return currDistance_; }
    InGamePersonage* Personage() const { return currPersonage_.get(); }
    // The plane point under a screen point; zero when the ray misses the plane.
    engine::Vector3 GetMouseWorldPosition(engine::Vector2 screenPoint) const;
    bool IsDragValid(engine::Vector2 screenPos) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void InitStartMousePos();
    void UpdateMapMark();
    void UpdateDragVisuals();
    void HideDrag();
    void ExecuteThrow();
    void OnHitSomethingAction(Shell* shell);
    float DragHeight() const;
    engine::Camera* MainCamera() const;

    engine::Ref<SlingshotMapMark> mapMark_;
    engine::Ref<engine::Camera> mainCamera_;
    engine::Ref<InGamePersonage> currPersonage_;
    engine::Ref<engine::Transform> throwPoint_;
    engine::Ref<Shell> hookedShell_;
    engine::Ref<TrenchPoint> throwFromPoint_;
    float thrownDistance_ = 0;
    engine::Vector3 smoothedMousePos_{0, 0, 0};
    engine::Vector3 startMousePos_{0, 0, 0};
    engine::Vector3 currMousePos_{0, 0, 0};
    engine::Vector3 currDir_{0, 0, 0};
    float currForce_ = 0;
    float currAngle_ = 0;
    int currPower_ = 0;
    float currDistance_ = 0;
    bool isDragging_ = false;
    bool throwSuccess_ = false;
    DragPhase dragPhase_ = DragPhase::Idle;
    float maxDragDistance_ = 0;
    int movingBackFrames_ = 0;
    float prevDragDistance_ = 0;
    int dragFrameCounter_ = 0;
    bool movingDown_ = false;
};

}  // namespace qel
