#include "progression/QuestManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct QuestState {
    bool initialized = false;
    std::map<int, QuestsSave> saves;
};
QuestState& S() { return engine::Global<QuestState>(); }
void Save() { SaveLoadDataManager::Save(QuestManager::SaveKey, S().saves); }
}  // namespace

void QuestManager::Initialization() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.saves = SaveLoadDataManager::Load<std::map<int, QuestsSave>>(SaveKey);
    ApplicationLoader::SaveEvent().Remove(&Save);
    ApplicationLoader::SaveEvent().Add(&Save);
}

void QuestManager::Event(QuestEvents& /*e*/, engine::GameObject* /*target*/, int /*count*/) {}

const std::map<int, QuestsSave>& QuestManager::Saves() { return S().saves; }

}  // namespace qel
