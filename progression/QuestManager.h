#pragma once
// Quest progress reports. Until the quest chain exists there is no current quest, so a
// report changes nothing (an unknown event name is no failure either way).
#include "engine/Object.h"

#include <string>

namespace qel {

struct QuestEvents {
    std::string EventName;
    std::string FirstName;
    std::string SecondName;
    std::string UniqueName;
};

class QuestManager {
public:
    static void Event(QuestEvents& e, engine::GameObject* target, int count);
};

}  // namespace qel
