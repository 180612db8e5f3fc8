/*
 * A plain record of one battle's outcome, described to Boost so that generic code can walk its
 * fields by name.
 */
#pragma once
// The outcome of one battle, kept in the save store under "LevelResult".
#include <boost/describe.hpp>

#include <string>

namespace qel {

struct LevelResult {
    static constexpr const char* SaveKey = "LevelResult";

    std::string Version;
    int Level = 0;
    int LevelTime = 0;
    float LevelExperience = 0;
    float Rating = 0;
    bool IsLeaveMatch = false;
    std::string LevelName;
    std::string LevelNameIndex;
    bool IsComplete = false;
    bool NextLevelBonus = false;
    int FPS_avg = 0;
    int FPS_perc1 = 0;
    int FPS_perc5 = 0;
};
// Code that walks the described members cannot see a field left out of this list, so a new field
// goes here too.
BOOST_DESCRIBE_STRUCT(LevelResult, (),
                      (Version, Level, LevelTime, LevelExperience, Rating, IsLeaveMatch, LevelName, LevelNameIndex,
                       IsComplete, NextLevelBonus, FPS_avg, FPS_perc1, FPS_perc5))

}  // namespace qel
