/*
 * Gathers the triangles of the given sources in world space, marks them as walkable or blocking,
 * and runs Recast's stages over them to get polygons for Detour. Build does the gathering and
 * makes the mesh; BuildTile runs the stages, where later ones read what earlier ones left in a
 * RecastBuild. Sizes come in world units, become whole cells for Recast, and go to Detour in world
 * units again. Input without a walkable face ends quietly with null, while a failed stage also
 * logs an error.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/Log.h"
#include "engine/nav/NavMeshSource.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Recast reserves area 0 for "not walkable", so source area a is carried as a + 1 until
// the polygons are made.
constexpr unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

// Holds the results of the Recast stages, so that an early return from BuildTile frees whatever
// was made by then; pointers still null are fine for the free functions.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Builds one tile of Detour data from world-space triangles with Recast areas.
bool BuildTile(const std::vector<float>& verts, const std::vector<int>& tris, std::vector<unsigned char>& areas,
               const NavMeshBuildSettings& s, unsigned char** data, int* size) {
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding to cells cannot promise an
    // agent more room than it has. With cells 0.2 high, a height of 1.9 is 9.5 cells and becomes
    // 10, a climb of 0.5 is 2.5 cells and becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // Dense, tight height samples: a mesh point stays within a few centimetres of its floor.
    cfg.detailSampleDist = 3.0f * cfg.cs;
    cfg.detailSampleMaxError = 0.5f * cfg.ch;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor, so its headroom is open.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastBuild b;
    b.hf = rcAllocHeightfield();
    if (!b.hf || !rcCreateHeightfield(&b.ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&b.ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *b.hf, cfg.walkableClimb))
        return false;
    // This filter can make spans walkable again, so it runs before the two that take walkability
    // away at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.hf);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf || !rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf)) return false;
    // Takes the agent's radius off the borders of the walkable area, so that a path for the
    // agent's centre keeps its body clear of walls. The regions are built from what remains, hence
    // the order.
    if (!rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf)) return false;
    if (!rcBuildDistanceField(&b.ctx, *b.chf)) return false;
    if (!rcBuildRegions(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    b.cset = rcAllocContourSet();
    if (!b.cset || !rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset)) return false;
    b.pmesh = rcAllocPolyMesh();
    if (!b.pmesh || !rcBuildPolyMesh(&b.ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return false;
    b.dmesh = rcAllocPolyMeshDetail();
    if (!b.dmesh || !rcBuildPolyMeshDetail(&b.ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                           *b.dmesh))
        return false;
    // Filtering and erosion can leave no polygon even though walkable faces went in. Detour
    // refuses 0xffff vertices or more, as its vertex indices are 16 bits wide.
    if (b.pmesh->npolys == 0 || b.pmesh->nverts >= 0xffff) return false;

    // Back from Recast's areas to ours; the polygon flag carries the area's mask bit.
    std::vector<unsigned short> flags(static_cast<std::size_t>(b.pmesh->npolys));
    for (int i = 0; i < b.pmesh->npolys; ++i) {
        // Source area 3 arrives as 4, is stored as 3 again and gets flag 8; areas up to 15 fit the
        // 16 flag bits.
        const int area = b.pmesh->areas[i] - 1;
        b.pmesh->areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << area);
    }

    // Spans end on the cell above the geometry; half a cell down centres that error, so a
    // mesh point lies within half a cell of the floor it stands for.
    const float half = cfg.ch * 0.5f;
    for (int i = 0; i < b.dmesh->nverts; ++i) b.dmesh->verts[i * 3 + 1] -= half;

    dtNavMeshCreateParams p{};
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = flags.data();
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    // The polygon vertices are stored as cell counts from bmin, so lowering the bounds lowers them
    // by the same half cell as the detail vertices above.
    p.bmin[1] -= half;
    p.bmax[1] -= half;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    return dtCreateNavMeshData(&p, data, size);
}

}  // namespace

dtNavMesh* NavMeshBuilder::Build(const std::vector<const NavMeshSource*>& sources, const NavMeshBuildSettings& s,
                                 const std::string& sceneName) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // Least upward part of a unit normal: a limit of 60 degrees gives 0.5, and flatter faces lie
    // above it.
    const float walkableY = std::cos(glm::radians(s.agentMaxSlope));
    std::vector<Vector3> tri;
    for (const auto* src : sources) {
        tri.clear();
        src->AppendWorldTriangles(tri);
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            const Vector3 n = glm::cross(tri[i + 1] - tri[i], tri[i + 2] - tri[i]);
            const float len = glm::length(n);
            if (len <= 1e-12f) continue;
            const bool up = n.y / len > walkableY;
            // Steep faces and blockers still go in, with the null area, because Recast needs them
            // as solid matter that cuts into the floor around them.
            areas.push_back(src->walkable() && up ? RecastArea(src->area()) : RC_NULL_AREA);
            for (int k = 0; k < 3; ++k) {
                tris.push_back(static_cast<int>(verts.size() / 3));
                verts.push_back(tri[i + k].x);
                verts.push_back(tri[i + k].y);
                verts.push_back(tri[i + k].z);
            }
        }
    }
    // Also true for an empty list, so BuildTile gets at least one triangle to take bounds from.
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) return nullptr;
    unsigned char* data = nullptr;
    int size = 0;
    dtNavMesh* mesh = nullptr;
    if (BuildTile(verts, tris, areas, s, &data, &size)) {
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            // The mesh takes over the buffer only when init succeeds, so here it is still ours to
            // free.
            dtFree(data);
            dtFreeNavMesh(mesh);
            mesh = nullptr;
        }
    }
    if (!mesh) Log::Error("Navigation mesh build failed for scene '{}'", sceneName);
    return mesh;
}

}  // namespace engine
