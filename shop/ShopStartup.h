#pragma once
// The shop's part of the start-up: its record and data, and what the widgets below it reach
// it through. After the quest chain (the notices ask it) and before the window manager.
namespace qel {

void StartShopServices();

}  // namespace qel
