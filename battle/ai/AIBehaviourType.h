#pragma once
// Personality traits an AI behaviour asset may list. Only Runner and BarricadeLover change
// what the AI decides; the others may be listed and do nothing.
#include <boost/describe.hpp>

namespace qel {

enum class AIBehaviourType : int {
    None = 0,
    Runner = 1,
    BarricadeLover = 2,
    FirstLine = 3,
    BackLine = 4,
    OneTarget = 5,
    DiffTarget = 6,
    TeamBuffer = 7,
    Spreader = 8,
    DontLikeAbilities = 9,
    DontLikeMove = 10,
};
BOOST_DESCRIBE_ENUM(AIBehaviourType, None, Runner, BarricadeLover, FirstLine, BackLine, OneTarget, DiffTarget,
                    TeamBuffer, Spreader, DontLikeAbilities, DontLikeMove)

}  // namespace qel
