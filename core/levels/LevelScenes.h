#pragma once
// The level scenes of the scene table, each holding the game world and the direct-start helper.
namespace qel {

// Registers every scene the level table names.
void RegisterLevelScenes();
// What each level scene holds.
void BuildLevelScene();

}  // namespace qel
