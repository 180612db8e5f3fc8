/*
 * Keeps the quest chain moving: when a quest completes, the driver steps to the next one and
 * checks it straight away. Install arranges for a driver on each world object, and the driver
 * subscribes to completions once the world has initialised. Enabling and disabling maintain a
 * shared list from which IsDriving answers. Destruction removes the driver's subscriptions and its
 * pending delayed check.
 */
#include "progression/QuestTest.h"

#include "core/delay/DelayCallManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/QuestManager.h"

#include <algorithm>
#include <vector>

namespace qel {
namespace {
const int kInstallTag = 0;

struct QuestDrivers {
    std::vector<QuestTest*> enabled;  // in the order they were enabled
};
QuestDrivers& Drivers() { return engine::Global<QuestDrivers>(); }
}  // namespace

void QuestTest::Install() {
    auto& before = WorldManager::OnBeforeInitialization();
    // Calling Install again replaces the handler instead of adding another.
    before.Remove(&kInstallTag);
    before.Add(&kInstallTag, [] {
        auto* world = WorldManager::Instance();
        // The component check matters because two drivers would each answer the same completion
        // and move the chain twice.
        if (world && !world->GetComponent<QuestTest>()) world->gameObject()->AddComponent<QuestTest>();
    });
}

bool QuestTest::IsDriving() {
    // A driver being destroyed is gone for the overlay at once, though its disable waits
    // for the end of the frame.
    const auto& drivers = Drivers().enabled;
    return std::any_of(drivers.begin(), drivers.end(), [](const QuestTest* driver) {
        return !driver->destroyPending() && !driver->gameObject()->destroyPending();
    });
}

void QuestTest::OnEnable() {
    auto& drivers = Drivers().enabled;
    if (std::find(drivers.begin(), drivers.end(), this) == drivers.end()) drivers.push_back(this);
}

void QuestTest::Start() {
    // A driver that starts after the world has initialised cannot count on the event coming again,
    // so it does the work directly.
    if (WorldManager::IsInitialization()) {
        OnWorldInitialization();
        return;
    }
    WorldManager::OnInitialization().Add(this, [this] { OnWorldInitialization(); });
}

void QuestTest::OnWorldInitialization() {
    WorldManager::OnInitialization().Remove(this);
    // Allows a single subscription per driver, whichever path from Start led here.
    if (hooked_) return;
    hooked_ = true;
    QuestManager::OnCompleteQuest().Add(this, [this](const QuestData* q, int index) { OnCompleteQuest(q, index); });
    // A completion raised while no driver listened (between two levels) would leave the
    // chain stuck on a completed quest: move on now.
    const auto* state = QuestManager::GetCurrentQuestSave();
    if (state && state->IsCompleted && QuestManager::IsNextQuestExists()) {
        QuestManager::MoveToNextQuest();
        QuestManager::CheckQuestComplete();
    }
    // The id is kept so that OnDestroy can cancel a check that has not run yet.
    delayId_ = DelayCallManager::DelayCall([] { QuestManager::CheckQuestComplete(); }, 2.0f);
}

void QuestTest::OnDisable() { Unregister(); }

void QuestTest::OnDestroy() {
    Unregister();
    WorldManager::OnInitialization().Remove(this);
    if (hooked_) QuestManager::OnCompleteQuest().Remove(this);
    hooked_ = false;
    if (delayId_) DelayCallManager::Cancel(delayId_);
    delayId_ = 0;
}

// Runs on disable and again on destroy; the second erase finds nothing and changes nothing.
void QuestTest::Unregister() {
    auto& drivers = Drivers().enabled;
    drivers.erase(std::remove(drivers.begin(), drivers.end(), this), drivers.end());
}

void QuestTest::OnCompleteQuest(const QuestData* quest, int /*index*/) {
    // Read before this handler moves the chain, so the log shows the id current at that moment. An
    // id of 0 is logged as empty text.
    const int current = QuestManager::GetCurrentQuestId();
    engine::Log::Info("QuestComplete:{0}", quest ? quest->QuestId : 0);
    engine::Log::Info("NewQuest:{0}", current ? std::to_string(current) : std::string());
    if (!QuestManager::IsNextQuestExists()) return;
    // The move comes first so that the check judges the new quest, whose goal may already be met.
    // On the last quest the handler has returned above and the chain stays where it is.
    QuestManager::MoveToNextQuest();
    QuestManager::CheckQuestComplete();
}

std::string QuestTest::DebugText() {
    auto quest = QuestManager::GetCurrentQuestData();
    const auto* state = QuestManager::GetCurrentQuestSave();
    if (!quest || !state) return {};
    // Quest 12 with 3 of 5 counted reads "12:3/5".
    return std::to_string(quest->QuestId) + ":" + std::to_string(state->Count) + "/" + std::to_string(quest->Count);
}

}  // namespace qel
