#pragma once
// Turns a scene's navigation sources into a Detour mesh with Recast: one tile, areas kept as
// polygon areas with the flag 1 << area. Only the navigation layer uses it.
#include "engine/nav/NavMesh.h"

#include <string>
#include <vector>

class dtNavMesh;

namespace engine {

class NavMeshSource;

class NavMeshBuilder {
public:
    // A new mesh (free it with dtFreeNavMesh), or null when the sources hold no walkable
    // face or the build fails (logged with the scene's name).
    static dtNavMesh* Build(const std::vector<const NavMeshSource*>& sources, const NavMeshBuildSettings& settings,
                            const std::string& sceneName);
};

}  // namespace engine
