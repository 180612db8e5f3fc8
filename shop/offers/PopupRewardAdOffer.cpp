#include "shop/offers/PopupRewardAdOffer.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/flow/UnixTime.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "progression/QuestManager.h"
#include "shop/offers/RewardAdOfferItem.h"
#include "ui/widgets/TweenAnimations.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qel {
namespace {

struct OfferRecord {
    std::optional<PopupRewardAdOfferSave> save;
};
OfferRecord& R() { return engine::Global<OfferRecord>(); }

// The offer's own draws: it ticks on the wall clock, so drawing from the global generator
// would change whatever battle is being played meanwhile.
struct OfferDraws {
    engine::SeededRandom random{engine::Random::Seed() ^ 0x5eed0ffeu};
};
engine::SeededRandom& Draws() { return engine::Global<OfferDraws>().random; }

void SaveRecord() { PopupRewardAdOffer::Save(); }

}  // namespace

PopupRewardAdOfferSave* PopupRewardAdOffer::save() {
    auto& r = R();
    return r.save ? &*r.save : nullptr;
}

PopupRewardAdOfferSave& PopupRewardAdOffer::CreateDefaultSave() { return R().save.emplace(); }

void PopupRewardAdOffer::LoadSave() {
    if (!SaveLoadDataManager::Contains(PopupRewardAdOfferSave::SaveKey)) {
        CreateDefaultSave();
        return;
    }
    // An unreadable record reads as the default one.
    R().save = SaveLoadDataManager::Load<PopupRewardAdOfferSave>(PopupRewardAdOfferSave::SaveKey);
}

void PopupRewardAdOffer::Save() {
    if (auto* s = save()) SaveLoadDataManager::Save(PopupRewardAdOfferSave::SaveKey, *s);
}

int PopupRewardAdOffer::GetRewardsPointsCount() {
    auto* s = save();
    return s ? s->AvailableRewardsCount : 0;
}

void PopupRewardAdOffer::Awake() {
    WorldManager::OnInitialization().Remove(this);
    WorldManager::OnInitialization().Add(this, [this] {
        // The once-a-second work waits for the world.
        FrameUpdateEvent::OnSecondTick.Remove(this);
        FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
    });
}

void PopupRewardAdOffer::Start() {
    isWork = true;
    if (auto* i = item.get()) {
        i->Init([this](int id, bool sameShow) { OnTakeResource(id, sameShow); });
        i->Hide();
    }
    auto data = EntitiesDataManager::GetManagerData<SpecialOfferDataManager>();
    if (!data) {
        engine::Log::Error("PopupRewardAdOffer => SpecialOfferDataManager is missing");
        isWork = false;
        return;
    }
    // ScaleCount is a sorted map: its walk is already in ascending key order.
    dataManager = data->PopupRewardAdOfferData;
    OnShowEndItem();
    LoadSave();
    CalculateOfflineRewardsPoints();
    ApplicationLoader::SaveEvent().Remove(&SaveRecord);
    ApplicationLoader::SaveEvent().Add(&SaveRecord);
    hooked_ = true;
}

void PopupRewardAdOffer::OnDestroy() {
    WorldManager::OnInitialization().Remove(this);
    FrameUpdateEvent::OnSecondTick.Remove(this);
    if (hooked_) ApplicationLoader::SaveEvent().Remove(&SaveRecord);
}

void PopupRewardAdOffer::OnSecondTick() {
    CheckRewardPointCooldown();
    // Only a cooling offer counts down, and only while a point is in hand to claim with.
    if (!isWork || !isCooldown || !save() || GetRewardsPointsCount() <= 0) return;
    leftTime -= 1;
    if (leftTime <= 0) {
        isCooldown = false;
        StartWork();
    }
}

void PopupRewardAdOffer::StartWork() {
    const int id = GetRandomId();
    currId = id;
    if (id == -1) {
        OnShowEndItem();
        return;
    }
    const auto* row = Row(id);
    const int count = static_cast<int>(std::ceil(GetScale(id) * static_cast<float>(row ? row->DefaultCount : 0)));
    ShowItem(id, count, dataManager.ShowTime);
}

void PopupRewardAdOffer::ShowItem(int id, int count, float showTime) {
    auto* i = item.get();
    if (!i) return;
    engine::Ref<PopupRewardAdOffer> self(this);
    i->UpdateItem(id, count, showTime, [self] {
        if (self) self->OnShowEndItem();
    });
    i->Show();
    if (auto* a = anim.get()) a->StartAnim();
}

void PopupRewardAdOffer::OnShowEndItem() {
    if (auto* i = item.get(); i && i->isOnShow()) i->Hide();
    isCooldown = true;
    leftTime = dataManager.CooldownTime;
    currId = 0;
    if (auto* a = anim.get()) a->StopAnim();
}

void PopupRewardAdOffer::OnTakeResource(int id, bool sameShow) {
    auto* s = save();
    if (const auto* row = Row(id); row && row->LimitCount > 0 && s) ++s->LimitCountRewardAdOffers[id];
    if (sameShow) {
        RemoveRewardPoint();
        OnShowEndItem();
        return;
    }
    // A completion after its show ended: the point only if one is left, and whatever runs now
    // (a cooldown or the next show) is left alone.
    if (GetRewardsPointsCount() > 0) RemoveRewardPoint();
}

const RewardOfferResourceScaleData* PopupRewardAdOffer::Row(int id) const {
    const auto& table = dataManager.ResourceCountScale;
    auto it = std::find_if(table.begin(), table.end(), [id](const auto& e) { return e.Key == id; });
    return it == table.end() ? nullptr : &it->Value;
}

int PopupRewardAdOffer::PickByRoll(const std::vector<std::pair<int, int>>& candidates, int r) {
    for (const auto& [id, priority] : candidates) {
        r -= priority;
        if (r <= 0) return id;
    }
    return -1;
}

std::vector<std::pair<int, int>> PopupRewardAdOffer::Candidates() const {
    const auto* s = save();
    std::vector<std::pair<int, int>> candidates;
    // Table order: the designer's order decides which row a roll lands on.
    for (const auto& [id, row] : dataManager.ResourceCountScale) {
        if (!QuestManager::IsCompleteQuest(row.QuestId)) continue;
        if (s) {
            auto it = s->LimitCountRewardAdOffers.find(id);
            if (it != s->LimitCountRewardAdOffers.end() && it->second == row.LimitCount) continue;
        }
        candidates.emplace_back(id, row.Priority);
    }
    return candidates;
}

int PopupRewardAdOffer::GetRandomId() {
    const auto candidates = Candidates();
    int sum = 0;
    for (const auto& c : candidates) sum += c.second;
    if (candidates.empty() || sum <= 0) return -1;
    return PickByRoll(candidates, Draws().Next(1, sum + 1));
}

float PopupRewardAdOffer::GetScale(int id) {
    const auto* row = Row(id);
    float result = 1;
    if (!row || row->ScaleCount.empty()) return result;
    if (row->QuestId != 0 && !QuestManager::IsCompleteQuest(row->QuestId)) return result;
    const int index = QuestManager::GetCurrentQuestIndex();
    for (const auto& [key, value] : row->ScaleCount)
        if (key <= index) result = value;
    return result;
}

void PopupRewardAdOffer::CheckRewardPointCooldown() {
    auto* s = save();
    if (!s || s->AvailableRewardsCount >= dataManager.MaxRewardPointsCount) return;
    const double now = UnixTime::TimeSeconds();
    if (now - s->RewardPointStartCooldown >= dataManager.RewardPointCooldown) {
        // From now, not from the mark: a long pause gives one point, not many.
        s->RewardPointStartCooldown = now;
        AddRewardPoint(1, false);
    }
}

void PopupRewardAdOffer::AddRewardPoint(int count, bool ignoreMaxCount) {
    auto* s = save();
    if (!s) return;
    s->AvailableRewardsCount += count;
    if (!ignoreMaxCount) s->AvailableRewardsCount = std::min(s->AvailableRewardsCount, dataManager.MaxRewardPointsCount);
}

void PopupRewardAdOffer::RemoveRewardPoint() {
    auto* s = save();
    if (!s) return;
    // While full the mark stood still; the next point comes one whole period after this spend.
    if (s->AvailableRewardsCount == dataManager.MaxRewardPointsCount) s->RewardPointStartCooldown = UnixTime::TimeSeconds();
    s->AvailableRewardsCount -= 1;
}

void PopupRewardAdOffer::CalculateOfflineRewardsPoints() {
    auto* s = save();
    if (!s) return;
    const double cooldown = dataManager.RewardPointCooldown;
    if (cooldown <= 0) {
        engine::Log::Warning("PopupRewardAdOffer => RewardPointCooldown {0} gives no offline points", cooldown);
        return;
    }
    const double now = UnixTime::TimeSeconds();
    const double elapsed = now - s->RewardPointStartCooldown;
    if (elapsed < 0) return;  // the clock went back
    const int room = std::max(0, dataManager.MaxRewardPointsCount - s->AvailableRewardsCount);
    // Capped before the conversion: years away over a short period overflow an int.
    const double periods = std::floor(elapsed / cooldown);
    const int add = periods >= room ? room : static_cast<int>(periods);
    if (add == 0) return;
    s->AvailableRewardsCount += add;
    s->RewardPointStartCooldown = now - std::fmod(elapsed, cooldown);
}

}  // namespace qel
