#pragma once
// The start-up of every subsystem above core, in its fixed order. The application object
// runs it in its place among the core services.
namespace qel {

void StartSubsystems();

// Adds the record types each subsystem keeps in its own `data/` folder (through
// AddComponentRecord / AddManagerRecord); runs before any data asset loads.
void RegisterSubsystemRecords();

}  // namespace qel
