/*
 * Spending and regeneration change the mana amount and derive its fraction of the maximum; loading
 * and stats updates go the other way and rebuild the amount from the fraction. Awake must find the
 * stats before it fills or loads the pool, since both ask MaxMana. After that the second tick
 * feeds ChangeValue with the cached regeneration, and a save stores the fraction alone.
 */
#include "combat/health/Mana.h"

#include "combat/stats/Characteristics.h"
#include "core/app/ApplicationLoader.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/save/SaveLoadDataManager.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
// Keeps the fraction defined for a maximum of 0; a full pool reads just below 1.
constexpr float kEpsilon = 0.0001f;
}  // namespace

float Mana::MaxMana() {
    auto* c = characteristics_.get();
    return c ? c->GetCharacteristic(CHARACTERISTIC_ID) : 0.0f;
}

void Mana::Awake() {
    characteristics_ = GetComponent<Characteristics>();
    if (auto* c = characteristics_.get())
        c->OnUpdate.Add(engine::HandlerKey(this), [this](const std::vector<int>& ids) { OnUpdateCharacteristics(ids); });
    if (saveKey.empty()) {
        RestoreMana();
    } else {
        Load();
        ApplicationLoader::SaveEvent().Add(engine::HandlerKey(this), [this] { Save(); });
    }
    if (auto* c = characteristics_.get()) regenerationValue_ = c->GetCharacteristic(REGEN_CHARACTERISTIC_ID);
    FrameUpdateEvent::OnSecondTick.Add(engine::HandlerKey(this), [this] { Regeneration(); });
}

void Mana::OnDestroy() {
    // The handlers added in Awake capture this, so none may outlive the component.
    FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this));
    ApplicationLoader::SaveEvent().Remove(engine::HandlerKey(this));
    if (auto* c = characteristics_.get()) c->OnUpdate.RemoveOwner(this);
}

void Mana::Load() {
    float f = 0;
    if (SaveLoadDataManager::Contains(saveKey)) f = SaveLoadDataManager::Load<float>(saveKey);
    // The save file can be edited: NaN counts as absent, the rest stays a fraction.
    if (std::isnan(f)) f = 0;
    f = std::clamp(f, 0.0f, 1.0f);
    manaPercent_ = f;
    // A saved 0 and a missing key look the same here, and both start the unit with a full pool.
    if (f == 0) {
        RestoreMana();
        return;
    }
    // Set here too, so the pool is right whichever component read the stats first.
    currentMana_ = MaxMana() * manaPercent_;
}

void Mana::Save() {
    if (!saveKey.empty()) SaveLoadDataManager::Save(saveKey, manaPercent_);
}

void Mana::ChangeValue(float count) {
    const float old = currentMana_;
    const float max = MaxMana();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With 30 of 100 left, a change of -50 stops at 0 and listeners hear -30.
    const float next = std::clamp(currentMana_ + count, 0.0f, std::max(0.0f, max));
    currentMana_ = next;
    manaPercent_ = next / (max + kEpsilon);
    OnUpdate.Invoke(next - old);
}

void Mana::Regeneration() {
    if (regenerationValue_ <= 0) return;
    ChangeValue(regenerationValue_);
}

void Mana::OnUpdateCharacteristics(const std::vector<int>& ids) {
    auto has = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (!has(CHARACTERISTIC_ID) && !has(REGEN_CHARACTERISTIC_ID)) return;
    // At a fraction of 0.25, a maximum going from 200 to 300 moves the pool from 50 to 75.
    currentMana_ = MaxMana() * manaPercent_;
    if (auto* c = characteristics_.get()) regenerationValue_ = c->GetCharacteristic(REGEN_CHARACTERISTIC_ID);
    OnUpdate.Invoke(0.0f);
}

void Mana::RestoreMana() {
    const float max = MaxMana();
    currentMana_ = max;
    manaPercent_ = max / (max + kEpsilon);
}

// Needed after SetCurrentMana, which leaves the fraction stale; the next stats update would
// otherwise rebuild the old amount from it.
void Mana::UpdateManaPercent() { manaPercent_ = currentMana_ / (MaxMana() + kEpsilon); }

}  // namespace qel
