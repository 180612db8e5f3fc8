#include "progression/QuestManager.h"

namespace qel {

void QuestManager::Event(QuestEvents& /*e*/, engine::GameObject* /*target*/, int /*count*/) {}

}  // namespace qel
