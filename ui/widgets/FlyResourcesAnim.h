#pragma once
// Reward icons that fly from the bottom of the screen, swing out sideways while spinning,
// pop and rush to the counter of their resource.
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace qel {

class PlayTransformPumpAnim;

// The flying icon (root of its object template).
class FlyAnimItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "1311717719040";

    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> itemImage;

    void UpdateItem(int id);
};

// Builds the flying icon's template and registers it with the engine.
void RegisterFlyAnimItemTemplate();

// Marks a counter as the landing place of icons of some resources.
class FlyResourceTarget : public engine::Component {
public:
    std::vector<int> resIds;
    engine::Ref<engine::GameObject> target;  // where icons land; this object when unset
    engine::Ref<PlayTransformPumpAnim> anim;

    bool ContainsResId(int resId) const;
    engine::Vector3 PosTo() const;
    void PlayPump();
};

class FlyResourcesAnim {
public:
    static constexpr float kLaunchInterval = 0.1f;
    static constexpr float kFlightDuration = 1.0f;
    static constexpr float kPunchDuration = 0.2f;
    static constexpr float kMoveDuration = 0.75f;

    // Flies icons of resource `id` to the world point posTo. `parent` is not used.
    // onCompleteOneElement runs as each icon lands, onComplete when the last one lands;
    // a count of 0 or less flies nothing and calls neither.
    static void PlayFlyResourceAnim(int id, int count, engine::Transform* parent, engine::Vector3 posTo,
                                    std::function<void()> onComplete = {},
                                    std::function<void()> onCompleteOneElement = {});
    static void StopFlyResAnim() {}

    // How many icons a count gives: 1..9 as is, then 9, then one per hundred, at most 20.
    static int IconCount(int count);
    // The main canvas the icons fly on, found through its marker on first use.
    static engine::Transform* parentCanvas();
};

}  // namespace qel
