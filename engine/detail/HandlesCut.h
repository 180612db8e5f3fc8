#pragma once
// Moves whenever some handle stops answering (an object destroyed or freed), so a raw
// pointer checked through its handle once stays good while this has not moved.
#include <cstdint>

namespace engine {

std::uint64_t HandlesCutEpoch();
void CutHandles();

}  // namespace engine
