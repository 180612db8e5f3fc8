#pragma once
// One rank of the rank-rewards ladder: badge, title, rating threshold and reward, drawn as
// not taken, taken, the player's next goal, or gold (the four highest ranks).
#include "core/data/ManagerRecords.h"
#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class RankRewardsItem : public engine::Component {
public:
    static constexpr float TakenAlpha = 0.2f;
    enum class State { NotTaken, Taken, Current, Gold };

    engine::Ref<engine::Image> badgeImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> ratingText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardCountText;
    engine::Ref<engine::Image> statusImage;
    engine::Ref<engine::Image> innerStatusImage;
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::Image> rewardBackImage;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::GameObject> border;

    engine::Color notTakenColor{0.30f, 0.36f, 0.48f, 1};
    engine::Color takenColor{0.20f, 0.55f, 0.30f, 1};
    engine::Color currentColor{0.95f, 0.62f, 0.18f, 1};
    std::string defaultRewardBack;
    std::string currentRewardBack;

    RankType CurrRankType = RankType::None;

    void UpdateItem(const RankData& data);
    void SetState(State state);
    State state() const { return state_; }

private:
    void Colour(engine::Color c, bool statusToo);
    State state_ = State::NotTaken;
};

}  // namespace qel
