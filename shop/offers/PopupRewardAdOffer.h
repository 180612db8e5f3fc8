#pragma once
// The rewarded-ad popup offer on the main menu: after a cooldown it offers one resource pack,
// picked by weight from the designer table and grown with quest progress, for a limited show
// time. A claim costs one reward point; points accrue over real time up to a maximum, also
// while the game is closed. The record is one for all instances.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <boost/describe.hpp>

#include <map>
#include <utility>
#include <vector>

namespace qel {

class ButtonIdleAnimation;
class RewardAdOfferItem;

struct PopupRewardAdOfferSave {
    static constexpr const char* SaveKey = "PopupRewardAdOffer";
    std::map<int, int> LimitCountRewardAdOffers;  // claims so far, only of rows with a limit
    int AvailableRewardsCount = 0;
    double RewardPointStartCooldown = 0;  // UnixTime.TimeSeconds mark of the next point's period
    bool operator==(const PopupRewardAdOfferSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(PopupRewardAdOfferSave, (),
                      (LimitCountRewardAdOffers, AvailableRewardsCount, RewardPointStartCooldown))

class PopupRewardAdOffer : public engine::Component {
public:
    engine::Ref<RewardAdOfferItem> item;
    engine::Ref<ButtonIdleAnimation> anim;

    PopupRewardAdOfferData dataManager;
    bool isWork = false;
    bool isCooldown = false;
    float leftTime = 0;
    int currId = 0;
    bool isAlreadyShow = false;  // kept for the record's shape; nothing reads it

    void OnSecondTick();
    void StartWork();
    void ShowItem(int id, int count, float showTime);
    void OnShowEndItem();
    // After a granted claim of id; sameShow is false for a completion that came after its show.
    void OnTakeResource(int id, bool sameShow);

    int GetRandomId();
    // The rows the pick may land on now, as (id, priority) in table order.
    std::vector<std::pair<int, int>> Candidates() const;
    float GetScale(int id);
    // The weighted walk over (id, priority) candidates with a roll r in [1, sum]; -1 when none
    // is reached.
    static int PickByRoll(const std::vector<std::pair<int, int>>& candidates, int r);

    void CheckRewardPointCooldown();
    void AddRewardPoint(int count, bool ignoreMaxCount);
    void RemoveRewardPoint();
    void CalculateOfflineRewardsPoints();
    static int GetRewardsPointsCount();
    bool CanShowNow() const { return true; }

    // Hooks for a cut-scene's start and end; the argument is not read.
    void OnStartCutScene(int) { isWork = false; }
    void OnFinishCutScene(int) { isWork = true; }

    static void LoadSave();
    static void Save();
    static PopupRewardAdOfferSave& CreateDefaultSave();
    // None before the first offer started.
    static PopupRewardAdOfferSave* save();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const RewardOfferResourceScaleData* Row(int id) const;
    bool hooked_ = false;
};

}  // namespace qel
