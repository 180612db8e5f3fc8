/*
 * Turns a finger's pull into a launch, previews it and throws the shell. Init binds a personage
 * and its shell, StartDrag resets the aim, UpdateDrag smooths each sample and moves the phase on,
 * and UpdateDragVisuals computes the launch that Release later judges and ExecuteThrow uses. Pull
 * and launch are measured from the anchor startMousePos_, while power and landing distance are
 * measured from the personage. After the throw a handler on the shell waits for its hit and stores
 * the shot in the trench point it came from, where the next Init there finds it.
 */
#include "battle/slingshot/SlingshotDrag.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/shells/Shell.h"
#include "battle/slingshot/SlingshotCamera.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "battle/slingshot/SlingshotDragView.h"
#include "battle/slingshot/SlingshotLastShotDrawer.h"
#include "battle/slingshot/SlingshotMapMark.h"
#include "battle/slingshot/SlingshotTrajectoryDrawer.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace qel {
namespace {
// Its address, not its value, is used: together with the owner it forms the key under which the
// shell handler is added and removed.
const int kShellHitTag = 0;

TrenchPoint* PointOf(InGamePersonage* personage) {
    auto* onTrench = personage ? personage->TrenchObject() : nullptr;
    return onTrench ? onTrench->CurrentPoint() : nullptr;
}

// Degrees between two vectors; 0 when either has no length.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}
}  // namespace

void SlingshotDrag::Awake() { mapMark_ = engine::Find::ObjectOfType<SlingshotMapMark>(); }

engine::Camera* SlingshotDrag::MainCamera() const {
    if (auto* camera = mainCamera_.get()) return camera;
    return SlingshotCamera();
}

float SlingshotDrag::DragHeight() const {
    auto* view = dragView.get();
    return view ? view->GetDragHeight() : 0;
}

engine::Vector3 SlingshotDrag::GetStartDragPos() const {
    auto* personage = currPersonage_.get();
    return personage ? personage->transform()->position() : engine::Vector3(0, 0, 0);
}

// Intersects the camera ray with the horizontal plane at DragHeight. From a camera at height 10
// with direction y of -0.5 and a plane at 0, the distance is (0 - 10) / -0.5 = 20 along the ray. A
// ray that is parallel or points away yields zero, which a caller cannot tell from a true hit at
// the origin.
engine::Vector3 SlingshotDrag::GetMouseWorldPosition(engine::Vector2 screenPoint) const {
    auto* camera = MainCamera();
    if (!camera) return {0, 0, 0};
    const auto ray = camera->ScreenPointToRay(engine::Vector3(screenPoint, 0));
    if (ray.direction.y == 0) return {0, 0, 0};
    const float distance = (DragHeight() - ray.origin.y) / ray.direction.y;
    if (distance <= 0) return {0, 0, 0};
    return ray.origin + ray.direction * distance;
}

// The anchor is a fixed spot on the screen, not the place of the press. With the default offsets
// it is viewport point (0.5, 0.38), a little below the centre, projected onto the drag plane.
void SlingshotDrag::InitStartMousePos() {
    auto* camera = MainCamera();
    if (!camera) return;
    const engine::Vector3 screen = camera->ViewportToScreenPoint(engine::Vector3(0.5f + viewportXOffset, 0.5f - viewportYOffset, 0));
    const engine::Vector3 world = GetMouseWorldPosition(engine::Vector2(screen.x, screen.y));
    startMousePos_ = engine::Vector3(world.x, DragHeight(), world.z);
}

void SlingshotDrag::Init(InGamePersonage* personage) {
    currPersonage_ = personage;
    // Clearing this is what permits a new throw; StartDrag refuses while it is set.
    throwSuccess_ = false;
    auto* thrower = personage ? personage->ThrowManager() : nullptr;
    auto* shell = thrower ? thrower->CurrentShell() : nullptr;
    throwPoint_ = shell ? shell->transform() : nullptr;
    // Stored before InitStartMousePos below, which projects through it.
    mainCamera_ = SlingshotCamera();
    if (auto* drawer = lastShotDrawer.get()) {
        auto* point = PointOf(personage);
        // A point without a recorded shot gives an empty list, and the drawer is then cleared of
        // whatever an earlier personage left.
        auto last = point ? point->ShowLastShot() : TrenchPoint::LastShot{};
        if (!last.positions.empty())
            drawer->Init(last.positions, last.power, last.explosivePoint);
        else
            drawer->Cleanup();
    }
    InitStartMousePos();
    UpdateMapMark();
}

void SlingshotDrag::UpdateMapMark() {
    auto* mark = mapMark_.get();
    auto* calculator = dragCalculator.get();
    if (!mark || !calculator || !currPersonage_) return;
    auto* point = mark->Point();
    const engine::Vector3 target = point ? point->position() : mark->transform()->position();
    const float height = point ? -point->localPosition().y : 0;
    // The target's depth below its parent lengthens the marked distance: at local y of -2 the
    // height is 2, and a factor of 1.5 adds 3.
    mark->Draw(calculator->CalculateTargetDistance(GetStartDragPos(), target) + mark->heightOffsetFactor * height);
    mark->Show();
}

void SlingshotDrag::OnActionEvent(bool started) {
    auto* personage = currPersonage_.get();
    auto* modes = personage ? personage->Modes() : nullptr;
    // Reacts to the end of a move, when the personage stands somewhere new and the old distance no
    // longer holds.
    if (modes && modes->CurrentMode == PersonageActionModeType::Move && !started) UpdateMapMark();
}

void SlingshotDrag::StartDrag(engine::Vector2 /*screenPos*/) {
    if (throwSuccess_) return;
    isDragging_ = true;
    InitStartMousePos();
    if (auto* personage = currPersonage_.get())
        if (auto* thrower = personage->ThrowManager()) thrower->OnStartAiming();
    movingBackFrames_ = 0;
    dragPhase_ = DragPhase::PullingOut;
    maxDragDistance_ = 0;
    currForce_ = 0;
    // With a zero direction, Release cannot throw until an update has computed a launch for this
    // drag.
    currDir_ = engine::Vector3(0, 0, 0);
}

// Two tests on different inputs: the raw finger must not be above the anchor on screen, and the
// smoothed pull must lie within 60 degrees of straight back. A pull of (1, 0, -1) is at 45 degrees
// and passes; (2, 0, -1) is at about 63 and fails. A pull of no length counts as angle 0 and
// passes.
bool SlingshotDrag::IsDragValid(engine::Vector2 screenPos) const {
    if (auto* camera = MainCamera())
        if (screenPos.y > camera->WorldToScreenPoint(startMousePos_).y) return false;
    return AngleBetween(engine::Vector3(0, 0, -1), currMousePos_ - startMousePos_) <= kMaxValidAngle;
}

void SlingshotDrag::UpdateDrag(engine::Vector2 screenPos) {
    // After the throw the drag stays on until the next activation; nothing aims any more.
    if (!isDragging_ || throwSuccess_) return;
    const engine::Vector3 world = GetMouseWorldPosition(screenPos);
    const engine::Vector3 gap = smoothedMousePos_ - engine::Vector3(0, 0, 0);
    // A smoothed position at the origin means no sample yet, so the first one is taken whole.
    // After that each update closes a tenth of the gap by default: 10 units behind becomes 9, then
    // 8.1.
    if (glm::dot(gap, gap) < 9.99999944e-11f)
        smoothedMousePos_ = world;
    else
        smoothedMousePos_ += (world - smoothedMousePos_) * std::clamp(smoothFactor, 0.0f, 1.0f);
    currMousePos_ = smoothedMousePos_;
    if (!IsDragValid(screenPos)) return;  // frozen: phase and visuals stay

    const float dist = glm::length(currMousePos_ - startMousePos_);
    // Direction is judged once per dragFrameInterval valid updates; in between, movingDown_ keeps
    // its last answer, so jitter between neighbouring frames does not flip the phase.
    if (++dragFrameCounter_ >= dragFrameInterval) {
        // The early return below leaves prevDragDistance_ as it was, so slow movement adds up: at
        // 0.004 per sample the third one differs by 0.012 and counts.
        dragFrameCounter_ = 0;
        // A finger held still: this sample is dropped without a redraw.
        if (std::abs(prevDragDistance_ - dist) < 0.01f) return;
        movingDown_ = dist > prevDragDistance_;
        prevDragDistance_ = dist;
    }

    // Cases that break go on to redraw; those that return leave the views as they are or hidden. A
    // pull that shrinks to minDragDistance passes through Returning to Hidden, and a growing pull
    // leads back to PullingOut from either.
    switch (dragPhase_) {
    case DragPhase::Idle:
        return;
    case DragPhase::PullingOut:
        if (!movingDown_ && dist <= minDragDistance) {
            dragPhase_ = DragPhase::Returning;
            HideDrag();
            return;
        }
        maxDragDistance_ = std::max(maxDragDistance_, dist);
        break;
    case DragPhase::Returning:
        if (movingDown_) {
            dragPhase_ = DragPhase::PullingOut;
            break;
        }
        if (dist <= minDragDistance) {
            dragPhase_ = DragPhase::Hidden;
            HideDrag();
        }
        return;
    case DragPhase::Hidden:
        if (!movingDown_) return;
        dragPhase_ = DragPhase::PullingOut;
        maxDragDistance_ = dist;
        break;
    }
    UpdateDragVisuals();
}

void SlingshotDrag::UpdateDragVisuals() {
    auto* calculator = dragCalculator.get();
    if (!calculator) return;
    const auto launch = calculator->CalculateForce(startMousePos_, currMousePos_);
    // Holds the full launch velocity, not a unit vector; the landing distance below and the upward
    // speed in ExecuteThrow depend on that.
    currDir_ = launch.velocity;
    currForce_ = launch.speed;
    currAngle_ = launch.angle;
    const engine::Vector3 from = GetStartDragPos();
    currPower_ = calculator->CalculatePowerPercent(from, currMousePos_);
    currDistance_ = calculator->CalculateLandingDistance(from, currDir_);
    auto* personage = currPersonage_.get();
    auto* thrower = personage ? personage->ThrowManager() : nullptr;
    if (auto* view = dragView.get()) {
        view->UpdateDragSprite(startMousePos_, currMousePos_);
        view->UpdateDragLine(startMousePos_, currMousePos_);
        // The colour is chosen by a share of 50, so a landing distance of 25 passes 0.5.
        view->UpdateLineRenderDistanceColor(currDistance_ / 50);
        view->UpdateDistanceText(from, currDistance_);
        view->ShowDragRadius(from, currDistance_, currDir_, thrower && thrower->NeedEnableAimCircle());
        view->Show();
    }
    if (auto* mark = mapMark_.get()) mark->Show();
    if (auto* drawer = trajectoryDrawer.get()) {
        drawer->Draw(startMousePos_, currDir_);
        drawer->UpdateColor(currDistance_);
    }
    // The thrower follows the same launch as the preview, so hand and drawing agree.
    if (thrower) thrower->UpdateDirection(currDir_, currForce_);
}

void SlingshotDrag::Release(engine::Vector2 screenPos) {
    // A second release after the throw would throw the shell in flight again.
    if (!isDragging_ || throwSuccess_) return;
    HideDrag();
    // Judges the launch of the last redraw; the release point serves only the validity test and
    // does not alter the aim. The pull is measured here from the personage, not the anchor. A
    // landing distance of exactly 10.5 does not throw.
    const bool throws = IsDragValid(screenPos) && glm::length(currDir_) > 0.01f &&
                        glm::length(GetStartDragPos() - currMousePos_) > minDragDistance &&
                        currDistance_ > kMinThrowDistance;
    if (throws) {
        throwSuccess_ = true;
        ExecuteThrow();
        return;
    }
    // The shell stays in the hand; a new press starts a new drag.
    if (auto* personage = currPersonage_.get())
        if (auto* thrower = personage->ThrowManager()) thrower->OnEndAiming();
}

// The flight time is the rise and return of the launch plus the fall from hand height; dividing
// the distances by it gives the velocity. With g 10, upward speed 10 and a hand at height 5, that
// is 2 + 1 = 3 s. For a landing point 30 ahead at height 0 the result is 10 forward and (45 - 5) /
// 3, about 13.3, up.
engine::Vector3 SlingshotDrag::SolveFromHand(const engine::Vector3& hand, const engine::Vector3& landing, float launchUpSpeed, float g,
                                     float* flightTime) {
    // A hand below the ground (low in a trench) would put a negative number under the root.
    const float fall = g > 0 ? std::sqrt(std::max(0.0f, 2 * hand.y / g)) : 0;
    const float rise = g > 0 ? 2 * launchUpSpeed / g : 0;
    // The floor of 0.1 s keeps the divisions below from meeting a zero time, as when g is 0.
    const float t = std::max(rise + fall, kMinFlightTime);
    if (flightTime) *flightTime = t;
    return {(landing.x - hand.x) / t, (0.5f * g * t * t + (landing.y - hand.y)) / t, (landing.z - hand.z) / t};
}

void SlingshotDrag::ExecuteThrow() {
    auto* personage = currPersonage_.get();
    auto* thrower = personage ? personage->ThrowManager() : nullptr;
    auto* calculator = dragCalculator.get();
    if (!thrower || !calculator) return;
    const float g = SlingshotDragCalculator::Gravity();
    // The landing point comes from the previewed launch and stays fixed; only the arc towards it
    // is solved anew from the shell's position.
    const engine::Vector3 landing = calculator->CalculateLandingPointAnalytic(GetStartDragPos(), currDir_);
    auto* hand = throwPoint_.get();
    const engine::Vector3 from = hand ? hand->position() : GetStartDragPos();
    const engine::Vector3 v = SolveFromHand(from, landing, currDir_.y, g);
    const float speed = glm::length(v);
    ThrowParameters parameters;
    // A zero speed has no direction, so the parameters keep their defaults instead of dividing by
    // it. The angle is in radians.
    if (speed > 0) {
        parameters.Direction = v / speed;
        parameters.Force = speed;
        parameters.Angle = std::asin(std::clamp(v.y / speed, -1.0f, 1.0f));
    }
    // The shot belongs to the point it was thrown from, whatever happens before it lands.
    throwFromPoint_ = PointOf(personage);
    thrownDistance_ = currDistance_;
    // Hooked before the release: without a throwing animation the shell leaves at once.
    if (auto* shell = thrower->CurrentShell()) {
        hookedShell_ = shell;
        engine::Ref<SlingshotDrag> self(this);
        // Removing before adding keeps one handler per shell, so a hit is recorded once.
        shell->OnHitSomethingAction.Remove(engine::HandlerKey(this, &kShellHitTag));
        shell->OnHitSomethingAction.Add(engine::HandlerKey(this, &kShellHitTag), [self](Shell* s) {
            if (self) self->OnHitSomethingAction(s);
        });
    }
    thrower->OnThrow(parameters);
    if (auto* drawer = lastShotDrawer.get()) drawer->Cleanup();
}

// Serves one hit: the handler and the stored point are cleared before anything is saved, so a
// later contact cannot overwrite the shot.
void SlingshotDrag::OnHitSomethingAction(Shell* shell) {
    if (shell) shell->OnHitSomethingAction.Remove(engine::HandlerKey(this, &kShellHitTag));
    hookedShell_.reset();
    auto* point = throwFromPoint_.get();
    throwFromPoint_.reset();
    if (!point || !shell) return;
    auto* drawer = trajectoryDrawer.get();
    // The path is the one the trajectory drawer holds at the time of the hit. A thrown distance of
    // 20 is stored as 20.9, along with the place where the shell struck.
    point->SaveLastShot(drawer ? drawer->GetPositions() : std::vector<engine::Vector3>{}, thrownDistance_ + 0.9f,
                        shell->transform()->position());
}

// Leaves the drag state and the map mark alone, so a pull that is merely too short can resume;
// StopAndHideDrag ends both.
void SlingshotDrag::HideDrag() {
    if (auto* view = dragView.get()) view->Hide();
    if (auto* drawer = trajectoryDrawer.get()) drawer->Hide();
}

void SlingshotDrag::StopAndHideDrag() {
    isDragging_ = false;
    if (auto* mark = mapMark_.get()) mark->Hide();
    HideDrag();
}

void SlingshotDrag::Cleanup() {
    // Back to the origin, the mark for no sample, so the next aiming does not glide in from this
    // one's last position.
    smoothedMousePos_ = engine::Vector3(0, 0, 0);
    // The hooked shell and its point are deliberately not among the things reset: a shell still in
    // flight when aiming ends can then record its shot.
    currPersonage_.reset();
    throwPoint_.reset();
    StopAndHideDrag();
    if (auto* drawer = lastShotDrawer.get()) drawer->Cleanup();
}

void SlingshotDrag::OnDestroy() {
    // The shell can outlive this component, so its handler is taken off here.
    if (auto* shell = hookedShell_.get()) shell->OnHitSomethingAction.Remove(engine::HandlerKey(this, &kShellHitTag));
    Cleanup();
}

}  // namespace qel
