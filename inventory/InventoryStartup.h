#pragma once
// The inventory's part of the start-up: its services, in the order its windows need them.
namespace qel {

void StartInventoryServices();

}  // namespace qel
