#include "progression/QuestTest.h"

#include "core/delay/DelayCallManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "progression/QuestManager.h"

namespace qel {
namespace {
const int kInstallTag = 0;
}

void QuestTest::Install() {
    auto& before = WorldManager::OnBeforeInitialization();
    before.Remove(&kInstallTag);
    before.Add(&kInstallTag, [] {
        auto* world = WorldManager::Instance();
        if (world && !world->GetComponent<QuestTest>()) world->gameObject()->AddComponent<QuestTest>();
    });
}

void QuestTest::Start() {
    if (WorldManager::IsInitialization()) {
        OnWorldInitialization();
        return;
    }
    WorldManager::OnInitialization().Add(this, [this] { OnWorldInitialization(); });
}

void QuestTest::OnWorldInitialization() {
    WorldManager::OnInitialization().Remove(this);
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
    delayId_ = DelayCallManager::DelayCall([] { QuestManager::CheckQuestComplete(); }, 2.0f);
}

void QuestTest::OnDestroy() {
    WorldManager::OnInitialization().Remove(this);
    if (hooked_) QuestManager::OnCompleteQuest().Remove(this);
    hooked_ = false;
    if (delayId_) DelayCallManager::Cancel(delayId_);
    delayId_ = 0;
}

void QuestTest::OnCompleteQuest(const QuestData* quest, int /*index*/) {
    const int current = QuestManager::GetCurrentQuestId();
    engine::Log::Info("QuestComplete:{0}", quest ? quest->QuestId : 0);
    engine::Log::Info("NewQuest:{0}", current ? std::to_string(current) : std::string());
    if (!QuestManager::IsNextQuestExists()) return;
    QuestManager::MoveToNextQuest();
    QuestManager::CheckQuestComplete();
}

std::string QuestTest::DebugText() {
    auto quest = QuestManager::GetCurrentQuestData();
    const auto* state = QuestManager::GetCurrentQuestSave();
    if (!quest || !state) return {};
    return std::to_string(quest->QuestId) + ":" + std::to_string(state->Count) + "/" + std::to_string(quest->Count);
}

}  // namespace qel
