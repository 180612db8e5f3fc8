#pragma once
// Where a summoned unit stands towards its master. Nothing enters Patrol yet.
namespace qel {

enum class SummonUnitState : int { None = 0, FollowMaster = 1, Patrol = 2 };

}  // namespace qel
