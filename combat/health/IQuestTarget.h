#pragma once
// What quests ask of an object they count ("Kill" and the like).
#include <string>

namespace qel {

class IQuestTarget {
public:
    virtual ~IQuestTarget() = default;
    virtual float GetEventValue(const std::string& eventName) const = 0;
    virtual bool CanComplete(const std::string& eventName) const = 0;
};

}  // namespace qel
