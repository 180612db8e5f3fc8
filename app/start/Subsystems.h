#pragma once
// The start-up of every subsystem above core, in its fixed order. The application object
// runs it in its place among the core services.
namespace qel {

void StartSubsystems();

}  // namespace qel
