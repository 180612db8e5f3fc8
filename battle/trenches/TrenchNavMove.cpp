/*
 * Turns a list of points into an undirected graph and answers movement questions by breadth-first
 * search over it. Rebuild snaps the points to the mesh and links close pairs; Walk then spreads
 * outwards layer by layer, and the searches differ in what their visitor records and when it
 * stops. Points are handled as indices into points_, adj_ and navPos_, which run in parallel and
 * change together. Snapped positions date from the build, so a moved point needs another Rebuild
 * before its links follow it.
 */
#include "battle/trenches/TrenchNavMove.h"

#include "battle/trenches/TrenchPoint.h"

#include <algorithm>
#include <limits>

namespace qel {

using engine::NavMesh;
using engine::NavMeshPathStatus;
using engine::Vector3;

void TrenchNavMove::ClearGraph() {
    points_.clear();
    adj_.clear();
    navPos_.clear();
    index_.clear();
    hasGraph_ = false;
}

void TrenchNavMove::Rebuild(const std::vector<TrenchPoint*>& points) {
    ClearGraph();
    for (auto* p : points) points_.push_back(p);
    const std::size_t n = points_.size();
    adj_.assign(n, {});
    navPos_.assign(n, std::nullopt);
    // A null or off-mesh entry keeps its index but gets no links, so the indices still match the
    // given list.
    for (std::size_t i = 0; i < n; ++i) {
        auto* p = points_[i].get();
        if (!p) continue;
        index_.emplace(p, static_cast<int>(i));
        engine::NavMeshHit hit;
        if (NavMesh::SamplePosition(p->transform()->position(), hit, sampleMaxDist, areaMask)) navPos_[i] = hit.position;
    }
    // With the defaults c is 2 x 1.25 = 2.5 and prune is 4 x 6.25 = 25, which is compared with a
    // squared distance: pairs over 5 apart skip the path query. A path is no shorter than the
    // straight line, so this only saves work while pruneMultiplier is at least 1; below that it
    // would drop pairs that could be linked.
    const float c = stepLength * (1 + tolerance);
    const float prune = pruneMultiplier * c * c;
    for (std::size_t i = 0; i < n; ++i) {
        if (!navPos_[i]) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!navPos_[j]) continue;
            const Vector3 d = *navPos_[j] - *navPos_[i];
            if (glm::dot(d, d) > prune) continue;
            if (!NavMesh::CalculatePath(*navPos_[i], *navPos_[j], areaMask, path_)) continue;
            if (path_.status != NavMeshPathStatus::PathComplete || PathLength(path_) > c) continue;
            auto link = [&](std::size_t a, std::size_t b) {
                auto& list = adj_[a];
                if (std::find(list.begin(), list.end(), static_cast<int>(b)) == list.end())
                    list.push_back(static_cast<int>(b));
            };
            // Links go both ways, and with i and j rising each list ends up in ascending index
            // order: point 1 gets 0 while i is 0, then 2 while i is 1.
            link(i, j);
            link(j, i);
        }
    }
    hasGraph_ = true;
}

void TrenchNavMove::Rebuild() {
    // The other overload clears points_ first, so the list has to be copied out before the call.
    std::vector<TrenchPoint*> copy;
    for (auto& p : points_) copy.push_back(p.get());
    Rebuild(copy);
}

// Answers -1 for a point that was not in the last build or has gone since.
int TrenchNavMove::IndexOf(const TrenchPoint* p) const {
    if (!p) return -1;
    auto it = index_.find(p);
    return it == index_.end() || !points_[static_cast<std::size_t>(it->second)] ? -1 : it->second;
}

Vector3 TrenchNavMove::PositionOf(int i) const {
    const auto& snapped = navPos_[static_cast<std::size_t>(i)];
    return snapped ? *snapped : points_[static_cast<std::size_t>(i)]->transform()->position();
}

std::vector<TrenchPoint*> TrenchNavMove::Neighbors1Step(TrenchPoint* p) const {
    std::vector<TrenchPoint*> out;
    const int i = IndexOf(p);
    if (i < 0) return out;
    for (int j : adj_[static_cast<std::size_t>(i)])
        if (auto* q = points_[static_cast<std::size_t>(j)].get()) out.push_back(q);
    return out;
}

template <class Visit>
void TrenchNavMove::Walk(int start, int maxLayers, Visit&& visit) const {
    // A point is marked when met, not when expanded, so two points of one layer that share a
    // neighbour report it once, under the earlier one. On a chain 0-1-2-3, two layers from 0 visit
    // (0, 1, 1) and then (1, 2, 2); the start itself is not reported.
    std::vector<char> seen(points_.size(), 0);
    seen[static_cast<std::size_t>(start)] = 1;
    std::vector<int> frontier{start};
    for (int layer = 1; layer <= maxLayers && !frontier.empty(); ++layer) {
        std::vector<int> next;
        for (int u : frontier)
            for (int v : adj_[static_cast<std::size_t>(u)]) {
                if (seen[static_cast<std::size_t>(v)] || !points_[static_cast<std::size_t>(v)]) continue;
                seen[static_cast<std::size_t>(v)] = 1;
                if (visit(u, v, layer)) return;
                next.push_back(v);
            }
        frontier = std::move(next);
    }
}

std::vector<TrenchPoint*> TrenchNavMove::ReachableWithinSteps(TrenchPoint* start, int steps) const {
    std::vector<TrenchPoint*> out;
    const int s = IndexOf(start);
    if (steps <= 0 || s < 0 || !hasGraph_) return out;
    Walk(s, steps, [&](int, int v, int) {
        out.push_back(points_[static_cast<std::size_t>(v)].get());
        return false;
    });
    return out;
}

// With parents[3] = 1 and parents[1] = 0, a route from 0 to 3 collects 3, 1 and is turned round to
// 1, 3.
std::vector<TrenchPoint*> TrenchNavMove::PathTo(const std::vector<int>& parents, int from, int to) const {
    std::vector<TrenchPoint*> out;
    for (int v = to; v != from && v >= 0; v = parents[static_cast<std::size_t>(v)])
        out.push_back(points_[static_cast<std::size_t>(v)].get());
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<TrenchPoint*> TrenchNavMove::ShortestPath(TrenchPoint* from, TrenchPoint* to, int maxSteps) const {
    const int s = IndexOf(from), t = IndexOf(to);
    if (!hasGraph_ || !from || !to || from == to || maxSteps <= 0 || s < 0 || t < 0) return {};
    std::vector<int> parents(points_.size(), -1);
    bool found = false;
    Walk(s, maxSteps, [&](int u, int v, int) {
        parents[static_cast<std::size_t>(v)] = u;
        return found = v == t;
    });
    return found ? PathTo(parents, s, t) : std::vector<TrenchPoint*>{};
}

// Unlike ShortestPath it accepts a target outside the graph: t is then -1, matches nothing, and
// the walk just looks for the best score. On a straight chain 0 to 5 spaced 2 apart, a budget of 2
// towards point 5 scores 10 at the start, then 8 and 6, and returns points 1 and 2.
std::vector<TrenchPoint*> TrenchNavMove::ShortestPathCapped(TrenchPoint* from, TrenchPoint* to, int stepBudget) const {
    const int s = IndexOf(from), t = IndexOf(to);
    if (!hasGraph_ || !from || !to || from == to || s < 0) return {};
    int best = s;
    float bestScore = ScoreToTarget(from, to);
    std::vector<int> parents(points_.size(), -1);
    bool found = false;
    Walk(s, stepBudget, [&](int u, int v, int) {
        parents[static_cast<std::size_t>(v)] = u;
        if (v == t) return found = true;
        const float score = ScoreToTarget(points_[static_cast<std::size_t>(v)].get(), to);
        if (score < bestScore) {  // ties keep the earlier point
            bestScore = score;
            best = v;
        }
        return false;
    });
    if (found) return PathTo(parents, s, t);
    return best == s ? std::vector<TrenchPoint*>{} : PathTo(parents, s, best);
}

int TrenchNavMove::StepsBetween(TrenchPoint* from, TrenchPoint* to, int maxSteps) const {
    if (!hasGraph_ || !from || !to) return -1;
    // Answered before the index lookup, so it holds for a point outside the graph too.
    if (from == to) return 0;
    const int s = IndexOf(from), t = IndexOf(to);
    if (s < 0 || t < 0) return -1;
    int steps = -1;
    Walk(s, maxSteps, [&](int, int v, int layer) {
        if (v == t) steps = layer;
        return v == t;
    });
    return steps;
}

// path_ is scratch space shared with Rebuild and overwritten by the next path query, so its
// content must not be kept across calls.
float TrenchNavMove::ScoreToTarget(TrenchPoint* a, TrenchPoint* b) const {
    if (!a || !b) return std::numeric_limits<float>::infinity();
    const int ia = IndexOf(a), ib = IndexOf(b);
    const Vector3 pa = ia >= 0 ? PositionOf(ia) : a->transform()->position();
    const Vector3 pb = ib >= 0 ? PositionOf(ib) : b->transform()->position();
    if (NavMesh::CalculatePath(pa, pb, areaMask, path_) && path_.status == NavMeshPathStatus::PathComplete)
        return PathLength(path_);
    // A complete path of 40 beats an unjoined pair 3 apart, which scores 1,000,003. At this size a
    // float moves in steps of 1/16, so smaller differences can become ties.
    return glm::distance(pa, pb) + 1000000.0f;
}

// Measures from the live positions rather than the snapped ones, so points off the mesh count too.
TrenchPoint* TrenchNavMove::NearestPointTo(const Vector3& position) const {
    TrenchPoint* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (auto& p : points_) {
        if (!p) continue;
        const float d = glm::distance(p->transform()->position(), position);
        if (d < bestDist) {
            bestDist = d;
            best = p.get();
        }
    }
    return best;
}

float TrenchNavMove::PathLength(const engine::NavMeshPath& path) { return path.Length(); }

}  // namespace qel
