#pragma once
// The shop's part of the start-up: what the widgets below it reach it through.
namespace qel {

// Registers the rewarded-ad button's facade and the need-resource panel's way into the shop.
void StartShopServices();

}  // namespace qel
