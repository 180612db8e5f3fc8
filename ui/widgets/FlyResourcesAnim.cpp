/*
 * Turns an amount of a resource into a stream of flying icons. PlayFlyResourceAnim schedules one
 * delayed Launch per icon, and from there each stage starts the next from a tween's completion:
 * Launch flies and spins the icon, Pop punches its scale and sends it to the target, Land reports
 * the arrival and gives the icon back. The icons of one call share a Flight object, which the
 * pending lambdas keep alive until the last of them is gone.
 */
#include "ui/widgets/FlyResourcesAnim.h"

#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "ui/widgets/CanvasFitting.h"
#include "ui/widgets/TweenAnimations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace qel {

using engine::Ease;
using engine::Tweens;


namespace {
struct FlyState {
    engine::Ref<MainCanvas> mainCanvas;
};
FlyState& S() { return engine::Global<FlyState>(); }

const engine::Vector3 kStartPoint{0, -1200, 0};

struct Flight {
    int id = 0;
    int count = 0;  // icons in this call
    engine::Vector3 posTo{0, 0, 0};
    std::function<void()> onComplete;
    std::function<void()> onCompleteOneElement;
    float side = -1;  // shared by the icons of one call
};

// Icons start one interval apart and their stages have equal lengths, so the highest index is
// taken as the last to land. For that icon the per-element callback runs before onComplete.
void Land(const std::shared_ptr<Flight>& flight, int index, engine::GameObject* icon) {
    if (flight->onCompleteOneElement) flight->onCompleteOneElement();
    if (index == flight->count - 1 && flight->onComplete) flight->onComplete();
    PrefabsManager::Destroy(icon);
}

void Pop(const std::shared_ptr<Flight>& flight, int index, engine::GameObject* icon) {
    auto* t = icon->transform();
    // The path tween lasts as long as the spin whose completion leads here; killing what is left
    // on the transform keeps it from moving the icon during the punch.
    Tweens::Kill(t);
    SoundManager::PlaySound("Pop2", false, false, 1, false, 0.5f, 0, 0.01f, {0, 0, 0}, {0.1f, 1});
    engine::DOPunchScale(t, {0.4f, 0.4f, 0.4f}, FlyResourcesAnim::kPunchDuration, 10, 1)
        .SetUpdate(true)
        .OnComplete([flight, index, icon, t] {
            // posTo is a world point, hence DOMove, while the first flight used positions local to
            // the canvas.
            engine::DOMove(t, flight->posTo, FlyResourcesAnim::kMoveDuration)
                .SetEase(Ease::InCubic)
                .SetUpdate(true)
                .OnComplete([flight, index, icon] { Land(flight, index, icon); });
        });
}

void Launch(const std::shared_ptr<Flight>& flight, int index) {
    auto* prefab = PrefabsManager::Instantiate(PrefabRef(FlyAnimItem::kTemplateId), FlyResourcesAnim::parentCanvas());
    if (!prefab) return;
    auto* icon = prefab->gameObject();
    // A pooled icon comes back as it was parked.
    icon->SetActive(true);
    auto* t = icon->transform();
    // A reused icon may still carry tweens, scale and rotation from its last flight, so these are
    // cleared before new tweens start.
    Tweens::Kill(t);
    t->setLocalScale({1, 1, 1});
    t->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (auto* item = icon->GetComponent<FlyAnimItem>()) item->UpdateItem(flight->id);

    const float r = static_cast<float>(engine::Random::Range(70, 200));
    // The sign flips with each launch while the distance is drawn anew. The side starts at -1, so
    // the first icon goes right: with r = 120 it swings to (120, 60), and the next one with r =
    // 150 to (-150, 75).
    flight->side = flight->side > 0 ? -r : r;
    const float side = flight->side;
    t->setLocalPosition(kStartPoint);
    engine::DOLocalPath(t, {kStartPoint, engine::Vector3(side, std::abs(side) / 2, 0)}, FlyResourcesAnim::kFlightDuration,
                        engine::PathType::CatmullRom, 10)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true);
    // Has the same duration as the path, so its completion also marks the end of the flight.
    // LocalAxisAdd adds a full turn to the current rotation; a plain target of 360 degrees would
    // equal the starting angle.
    engine::DOLocalRotate(t, {0, 0, 360}, FlyResourcesAnim::kFlightDuration, engine::RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([flight, index, icon] { Pop(flight, index, icon); });
}

}  // namespace

// ---------------------------------------------------------------- FlyAnimItem

void FlyAnimItem::UpdateItem(int id) {
    auto sprite = SpriteManager::GetEntitySprite(id);
    // An id without a sprite clears the name, so a reused icon does not keep showing the previous
    // resource.
    if (auto* img = itemImage.get()) img->sprite = sprite ? sprite->name : std::string();
}

void RegisterFlyAnimItemTemplate() {
    engine::Templates::Register(FlyAnimItem::kTemplateId, [](engine::Transform* parent) {
        auto* go = engine::CreateUIObject("FlyAnimItem", parent);
        engine::RectOf(go)->setSizeDelta({90, 90});
        auto* prefab = go->AddComponent<PrefabComponent>();
        // Has to match the id that Launch asks for, which is also the one the template is
        // registered under.
        prefab->UniqueId = FlyAnimItem::kTemplateId;
        prefab->CanPool = true;
        auto* item = go->AddComponent<FlyAnimItem>();

        auto* back = engine::CreateUIObject("Back", go->transform());
        engine::RectOf(back)->setSizeDelta({90, 90});
        auto* backImage = back->AddComponent<engine::Image>();
        // Neither image takes raycasts, so icons crossing the screen do not catch taps meant for
        // the buttons below.
        backImage->raycastTarget = false;
        item->backImage = backImage;

        auto* icon = engine::CreateUIObject("Item", go->transform());
        engine::RectOf(icon)->setSizeDelta({70, 70});
        auto* itemImage = icon->AddComponent<engine::Image>();
        itemImage->raycastTarget = false;
        itemImage->preserveAspect = true;
        item->itemImage = itemImage;
        return go;
    });
}

// ---------------------------------------------------------------- FlyResourceTarget

bool FlyResourceTarget::ContainsResId(int resId) const {
    return std::find(resIds.begin(), resIds.end(), resId) != resIds.end();
}

engine::Vector3 FlyResourceTarget::PosTo() const {
    if (auto* t = target.get()) return t->transform()->position();
    return transform()->position();
}

void FlyResourceTarget::PlayPump() {
    if (auto* a = anim.get()) a->PlayPumpAnim();
}

// ---------------------------------------------------------------- FlyResourcesAnim

int FlyResourcesAnim::IconCount(int count) {
    if (count <= 0) return 0;
    if (count < 10) return count;
    if (count < 900) return 9;
    // Integer division joins up with the steps on both sides: 900 gives 9, 1550 gives 15 and 2099
    // gives 20.
    if (count < 2100) return count / 100;
    return 20;
}

engine::Transform* FlyResourcesAnim::parentCanvas() {
    auto& s = S();
    // The lookup is repeated while the reference is empty, so a canvas that appears later is still
    // found.
    if (!s.mainCanvas) s.mainCanvas = engine::Find::ObjectOfType<MainCanvas>(true);
    auto* canvas = s.mainCanvas.get();
    return canvas ? canvas->transform() : nullptr;
}

void FlyResourcesAnim::PlayFlyResourceAnim(int id, int count, engine::Transform* /*parent*/, engine::Vector3 posTo,
                                           std::function<void()> onComplete,
                                           std::function<void()> onCompleteOneElement) {
    const int n = IconCount(count);
    if (n == 0) return;
    // Registered on first use, since Launch instantiates the icon by this template id.
    if (!engine::Templates::IsRegistered(FlyAnimItem::kTemplateId)) RegisterFlyAnimItemTemplate();
    auto flight = std::make_shared<Flight>();
    flight->id = id;
    flight->count = n;
    flight->posTo = posTo;
    flight->onComplete = std::move(onComplete);
    flight->onCompleteOneElement = std::move(onCompleteOneElement);
    // Icon 0 has a delay of 0 and icon 5 one of 0.5 s, so 20 icons take 1.9 s to launch.
    for (int i = 0; i < n; ++i)
        DelayCallManager::DelayCall([flight, i] { Launch(flight, i); }, kLaunchInterval * static_cast<float>(i));
}

}  // namespace qel
