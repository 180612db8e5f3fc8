#pragma once
// The progression's part of the start-up: its services, and the victory and defeat window
// hooked onto the end of a level.
namespace qel {

void StartProgressionServices();

}  // namespace qel
