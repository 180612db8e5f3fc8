#pragma once
// Builds one personage from its set-up: the entity's object template, initialised with a
// fresh unique id, named after it, with the set-up's extra characteristics added.
#include "battle/personages/PersonageConfig.h"

namespace qel {

class InGamePersonage;

class InGamePersonageCreator {
public:
    static constexpr const char* BOOST_ID = "PersonageAdditionalBoosts";
    // None, logged, when the entity, its template or the template's personage is missing.
    static InGamePersonage* CreatePersonage(const PersonageConfig& config);
};

}  // namespace qel
