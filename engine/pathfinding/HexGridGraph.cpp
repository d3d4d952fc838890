/*
 * Turns a hex ground into nodes and links, then answers nearest-node, reachability and
 * shortest-path questions on them. SetSource only records where cells come from; Scan builds the
 * grid, and BuildFromGrid derives nodes, links, regions and search scratch from it. Queries taking
 * points or cells scan when needed, while FindPath and FindPathsToAll take node indices and use
 * the graph as last built. The searches share visit stamps, target marks and queues, with
 * NextSearch giving each run a fresh number, so one must finish before another starts on the same
 * graph. Node indices hold only until the next scan.
 */
#include "engine/pathfinding/HexGridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tilemap/HexGeometry.h"

namespace engine {
namespace {
// PointToCell divides by the scale, so an axis of 0 counts as 1 there to avoid a division by zero.
float SafeScale(float s) { return s == 0 ? 1.0f : s; }
// Squared distance in the plane; z is ignored. Coordinates widen to double before subtracting, and
// callers compare squares, so no root is needed.
double Dist2(Vector3 a, Vector3 b) {
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}
// Axial steps around a ring, in the order that walks it.
constexpr std::array<hex::Axial, 6> kAxialSteps{{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};
}  // namespace

// Drops the fixed grid and marks the graph unscanned. Origin and scale are not read here but at
// each Scan, so a ground that has moved is picked up by a rescan.
void HexGridGraph::SetSource(Tilemap* ground, WalkablePredicate walkable) {
    _ground = ground;
    _walkable = std::move(walkable);
    _fromTilemap = true;
    _fixed = {};
    _scanned = false;
}

// A fixed grid has no map object to take its placement from, so origin and unit scale are set here
// and Scan leaves them alone.
void HexGridGraph::SetSource(WalkabilityGrid grid, Vector3 origin) {
    _ground.reset();
    _walkable = {};
    _fromTilemap = false;
    _fixed = std::move(grid);
    _origin = origin;
    _scale = {1, 1, 1};
    _scanned = false;
}

// Undoes the placement of CellToPoint: subtract the origin, then divide by the scale. With a tile
// map source both values come from the latest Scan, which is why GetNearest ensures a scan before
// calling this.
Vector3Int HexGridGraph::PointToCell(Vector3 point) const {
    return hex::PointToCell((static_cast<double>(point.x) - _origin.x) / SafeScale(_scale.x),
                            (static_cast<double>(point.y) - _origin.y) / SafeScale(_scale.y));
}

Vector3 HexGridGraph::CellToPoint(Vector3Int cell) const {
    cell.z = 0;
    return _origin + hex::CellCenter(cell).Scale(_scale);
}

// Every outcome ends in BuildFromGrid. A missing or oversized ground passes an empty grid, so old
// nodes never outlive a scan that could not read its source.
void HexGridGraph::Scan() {
    if (_fromTilemap) {
        Tilemap* ground = _ground.get();
        WalkabilityGrid grid;
        if (!ground) {
            Debug::LogWarning("Path graph: the ground map is gone; the graph is empty");
        } else {
            _origin = ground->gameObject ? ground->gameObject->GetPosition() : Vector3{};
            _scale = ground->gameObject ? ground->gameObject->GetLossyScale() : Vector3{1, 1, 1};
            BoundsInt b = ground->cellBounds();
            // Widened before multiplying: 65536 by 65536 cells would overflow an int and could
            // slip under the limit.
            const long long cells = static_cast<long long>(b.size.x) * b.size.y;
            if (b.size.x < 0 || b.size.y < 0 || cells > WalkabilityGrid::kMaxCells) {
                Debug::LogError("Path graph: the ground spans " + std::to_string(b.size.x) + " by " +
                                std::to_string(b.size.y) + " cells, too many for a graph; the graph is empty");
            } else {
                // The grid starts at the lowest cell of the bounds, so maps reaching into negative
                // cells still get indices from 0.
                grid = WalkabilityGrid({b.xMin(), b.yMin(), 0}, b.size.x, b.size.y);
                ground->ForEachTile([&](Vector3Int cell, const TileRef&) {
                    if (cell.z != 0) return;
                    // Without a predicate, every ground tile at z 0 is walkable.
                    bool ok = !_walkable || _walkable(cell);
                    grid.Set(cell, ok ? CellKind::Walkable : CellKind::Blocked);
                });
            }
        }
        BuildFromGrid(grid);
    } else {
        BuildFromGrid(_fixed);
    }
    // An empty result counts as a scan too, so queries don't retry or log again until Scan or
    // SetSource is called.
    ++_scanCount;
    _scanned = true;
}

// Works in passes, since links need the indices of all nodes and regions need all links. Nodes are
// numbered in grid order, skipping cells of kind None, so a node's index is generally not its
// cell's index.
void HexGridGraph::BuildFromGrid(const WalkabilityGrid& grid) {
    _grid = grid;
    _nodeOfCell.assign(_grid.cells.size(), -1);
    _nodes.clear();
    _walkableNodes = 0;
    for (int i = 0; i < static_cast<int>(_grid.cells.size()); ++i) {
        if (_grid.cells[i] == CellKind::None) continue;
        GraphNode n;
        n.index = static_cast<int>(_nodes.size());
        n.cell = _grid.CellAt(i);
        n.position = Int3::FromVector3(CellToPoint(n.cell));
        n.walkable = _grid.cells[i] == CellKind::Walkable;
        if (n.walkable) ++_walkableNodes;
        _nodeOfCell[i] = n.index;
        _nodes.push_back(n);
    }
    std::size_t count = _nodes.size();
    _hops.assign(count, Hop{{-1, -1, -1, -1, -1, -1}, {}, 0, 0});
    for (auto& n : _nodes) {
        Hop& hop = _hops[n.index];
        hop.axial = hex::ToAxial(n.cell);
        // Centres here carry neither origin nor scale. FindPath takes its target centres the same
        // way, so its line offsets compare like with like.
        const Vector3 centre = hex::CellCenter(n.cell);
        hop.x = centre.x;
        hop.y = centre.y;
        // An unwalkable node keeps six links of -1, and no neighbour links to it either. Searches
        // can therefore follow links without testing walkability again.
        if (!n.walkable) continue;
        auto nb = hex::Neighbours(n.cell);
        for (int d = 0; d < 6; ++d) {
            int j = NodeIndexAt(nb[d]);
            if (j >= 0 && _nodes[j].walkable) hop.links[d] = j;
        }
    }
    // Connected regions, so that a search between two of them fails at once.
    int area = 0;
    std::vector<int> queue;
    for (auto& n : _nodes) {
        if (!n.walkable || n.area != 0) continue;
        ++area;
        queue.assign(1, n.index);
        n.area = area;
        // Flood fill. The queue grows while it is read, so it is walked by index; an iterator
        // would be invalidated by push_back. Setting the area when a node is queued keeps it from
        // being queued twice.
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (int j : _hops[queue[k]].links)
                if (j >= 0 && _nodes[j].area == 0) {
                    _nodes[j].area = area;
                    queue.push_back(j);
                }
    }
    // Stamps and search number restart together: 0 means never visited, and the next search gets
    // 1.
    _visit.assign(count, Visit{});
    _target.assign(count, 0);
    _search = 0;
    // No two cells of the grid lie further apart than its width plus its height.
    _bucketRow = _grid.width + _grid.height + 1;
    // The bucket table is sized for this grid, so the level ranges must be reset with it; ranges
    // left from a larger grid would make FindPath clear buckets outside the table.
    _buckets.assign(static_cast<std::size_t>(kLevels) * _bucketRow, {});
    _levels.fill(Level{});
}

// Returns -1 both for a cell outside the grid and for one inside without a node. The bounds test
// must come first, as the index is only meaningful for contained cells.
int HexGridGraph::NodeIndexAt(Vector3Int cell) const {
    cell.z = 0;
    if (!_grid.Contains(cell)) return -1;
    return _nodeOfCell[_grid.Index(cell)];
}

const std::vector<GraphNode>& HexGridGraph::nodes() {
    EnsureScanned();
    return _nodes;
}

std::size_t HexGridGraph::walkableCount() {
    EnsureScanned();
    return _walkableNodes;
}

std::optional<GraphNode> HexGridGraph::NodeAt(Vector3Int cell) {
    EnsureScanned();
    int i = NodeIndexAt(cell);
    if (i < 0) return std::nullopt;
    return _nodes[i];
}

// Checks every node, for points outside the grid where rings around the point are no use. On a tie
// the first node stays, which is the lower index, the same rule GetNearest applies in its rings.
std::optional<GraphNode> HexGridGraph::NearestByScan(Vector3 point) const {
    const GraphNode* best = nullptr;
    double bestD = 0;
    for (auto& n : _nodes) {
        if (!n.walkable) continue;
        double d = Dist2(point, CellToPoint(n.cell));
        if (!best || d < bestD) {
            best = &n;
            bestD = d;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

std::optional<GraphNode> HexGridGraph::GetNearest(Vector3 point) {
    EnsureScanned();
    if (_walkableNodes == 0) return std::nullopt;
    Vector3Int centre = PointToCell(point);
    if (!_grid.Contains(centre)) return NearestByScan(point);
    int here = NodeIndexAt(centre);
    if (here >= 0 && _nodes[here].walkable) return _nodes[here];

    // Rings of cells around the point's cell; every cell of ring k lies at least 0.75 k (the
    // ring's inner radius) minus the point's offset from its cell centre away.
    double offset = std::sqrt(Dist2(point, CellToPoint(centre)));
    // The smaller axis scale gives the shortest possible ring spacing, so the bound holds when the
    // axes are scaled differently.
    double unit = hex::kRowHeight * std::min(std::fabs(SafeScale(_scale.x)), std::fabs(SafeScale(_scale.y)));
    int maxRing = _grid.width + _grid.height + 2;
    hex::Axial c = hex::ToAxial(centre);
    int best = -1;
    double bestD = 0;
    for (int k = 1; k <= maxRing; ++k) {
        double lower = k * unit - offset;
        // Stops once no cell of this ring can beat the best. At scale 1 with offset 0.3 and a best
        // distance of 0.8, ring 2 is at least 1.5 - 0.3 = 1.2 away, and 1.44 > 0.64 ends the loop.
        // A negative bound must not be squared, hence the test for lower > 0.
        if (best >= 0 && lower > 0 && lower * lower > bestD) break;
        // Starts at the corner k steps along direction 4; walking k steps in each of the six
        // directions from there visits the 6k ring cells once and returns to the corner.
        hex::Axial a{c.q + kAxialSteps[4].q * k, c.r + kAxialSteps[4].r * k};
        for (int side = 0; side < 6; ++side)
            for (int step = 0; step < k; ++step) {
                int i = NodeIndexAt(hex::FromAxial(a));
                if (i >= 0 && _nodes[i].walkable) {
                    double d = Dist2(point, CellToPoint(_nodes[i].cell));
                    // Equal distances go to the lower index, so the answer doesn't depend on where
                    // the ring walk begins.
                    if (best < 0 || d < bestD || (d == bestD && i < best)) {
                        best = i;
                        bestD = d;
                    }
                }
                a.q += kAxialSteps[side].q;
                a.r += kAxialSteps[side].r;
            }
    }
    if (best < 0) return NearestByScan(point);
    return _nodes[best];
}

std::vector<GraphNode> HexGridGraph::GetReachableNodes(const GraphNode& from) {
    EnsureScanned();
    std::vector<GraphNode> out;
    // Looks the node up by cell rather than by its stored index, so a copy taken before a rescan
    // still finds the current node.
    int start = NodeIndexAt(from.cell);
    if (start < 0) return out;
    std::uint32_t id = NextSearch();
    _queue.assign(1, start);
    _visit[start].seen = id;
    for (std::size_t k = 0; k < _queue.size(); ++k) {
        out.push_back(_nodes[_queue[k]]);
        for (int j : _hops[_queue[k]].links)
            if (j >= 0 && _visit[j].seen != id) {
                _visit[j].seen = id;
                _queue.push_back(j);
            }
    }
    return out;
}

// Nodes count as visited or targeted only if their stamp equals the current number. When the
// counter wraps to 0, old stamps could match new numbers, so all are cleared and counting restarts
// at 1.
std::uint32_t HexGridGraph::NextSearch() {
    if (++_search == 0) {
        std::fill(_visit.begin(), _visit.end(), Visit{});
        std::fill(_target.begin(), _target.end(), 0);
        _search = 1;
    }
    return _search;
}

// The smallest hex distance to any target, which never exceeds the real path length. For dq = 2,
// dr = -1 it gives (2 + 1 + 1) / 2 = 2. Ties keep the earlier target.
int HexGridGraph::Heuristic(int node, int* nearest) const {
    // hex::Distance over the axial coordinates worked out at the scan.
    const hex::Axial p = _hops[node].axial;
    int h = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(_targetAxial.size()); ++i) {
        const int dq = p.q - _targetAxial[i].q, dr = p.r - _targetAxial[i].r;
        const int d = (hex::Abs(dq) + hex::Abs(dr) + hex::Abs(dq + dr)) / 2;
        if (d < h) {
            h = d;
            if (nearest) *nearest = i;
        }
    }
    return h;
}

std::vector<int> HexGridGraph::FindPath(int start, const std::vector<int>& targets, int* reachedTarget) {
    if (reachedTarget) *reachedTarget = -1;
    _lastExpanded = 0;
    if (start < 0 || start >= static_cast<int>(_nodes.size()) || !_nodes[start].walkable) return {};
    std::uint32_t id = NextSearch();
    _targetCells.clear();
    for (int t : targets) {
        if (t < 0 || t >= static_cast<int>(_nodes.size()) || !_nodes[t].walkable) continue;
        if (_nodes[t].area != _nodes[start].area) continue;  // another region: never reached
        // A target listed twice is stored once; the stamp set on the next line also marks it for
        // the goal test.
        if (_target[t] != id) _targetCells.push_back(_nodes[t].cell);
        _target[t] = id;
    }
    if (_targetCells.empty()) return {};
    _targetAxial.clear();
    _targetCentre.clear();
    for (Vector3Int c : _targetCells) {
        _targetAxial.push_back(hex::ToAxial(c));
        _targetCentre.push_back(hex::CellCenter(c));
    }
    const Hop* hops = _hops.data();
    Visit* visit = _visit.data();

    // The open list in lowest f first; among equals the one nearer the target, which keeps the
    // open list small, then the one nearer the straight line from the start, so that among the
    // many equally short hex paths the one that follows the line is taken; then the lower node,
    // so that the order never depends on how the list is kept.
    //
    // A step costs 1 and changes the hex distance to the nearest target by at most 1, so a node
    // opened from one of f opens with f, f + 1 or f + 2, and the f of the nodes taken never
    // falls: the open nodes span three values of f. The list keeps a row of buckets, one per h,
    // for each of kLevels values of f in turn, and each bucket is a small heap on the line
    // offset: taking the best is finding the first bucket not empty in the row of the lowest f.
    static_assert(kLevels >= 3);
    // Only the recorded h range of each level is cleared, not the whole table. A minH that has
    // moved up during a search passed only empty buckets.
    for (int row = 0; row < kLevels; ++row) {
        Level& level = _levels[row];
        if (level.count > 0)  // what the last search left when it reached its target
            for (int h = level.minH; h <= level.maxH; ++h) _buckets[row * _bucketRow + h].clear();
        level = Level{};
    }
    // The standard heap functions keep the greatest element on top, so the comparison is reversed
    // to bring out the smallest offset, then the lowest node.
    auto worse = [](const Open& a, const Open& b) { return a.off != b.off ? a.off > b.off : a.node > b.node; };
    std::size_t open = 0;
    int lowF = 0;
    // Rows are reused in turn by f modulo kLevels. From a start with f = 5 (row 1), neighbours
    // open with f 5, 6 or 7 in rows 1 to 3, and f = 8 takes row 0, which is empty by then.
    auto push = [&](int f, int h, double off, int node) {
        Level& level = _levels[f % kLevels];
        auto& bucket = _buckets[(f % kLevels) * _bucketRow + h];
        bucket.push_back({off, node});
        std::push_heap(bucket.begin(), bucket.end(), worse);
        if (level.count++ == 0) {
            level.minH = level.maxH = h;
        } else {
            level.minH = std::min(level.minH, h);
            level.maxH = std::max(level.maxH, h);
        }
        ++open;
    };
    const float fromX = hops[start].x, fromY = hops[start].y;
    // The size of the cross product grows with the distance from the start-target line. With start
    // (0, 0) and target (4, 0), a node at (2, 1) gives 4 and one at (2, 0) gives 0.
    auto offLine = [&](int node, int target) {
        const Vector3 to = _targetCentre[target];
        const float px = hops[node].x, py = hops[node].y;
        double cross =
            (static_cast<double>(px) - fromX) * (to.y - fromY) - (static_cast<double>(py) - fromY) * (to.x - fromX);
        return cross < 0 ? -cross : cross;
    };
    const bool oneTarget = _targetAxial.size() == 1;
    const hex::Axial goal = _targetAxial[0];
    // With one target this skips the loop and leaves `nearest` untouched, so the variable passed
    // in must already be 0.
    auto heuristic = [&](int node, int* nearest) {
        if (!oneTarget) return Heuristic(node, nearest);
        const int dq = hops[node].axial.q - goal.q, dr = hops[node].axial.r - goal.r;
        return (hex::Abs(dq) + hex::Abs(dr) + hex::Abs(dq + dr)) / 2;
    };

    visit[start].seen = id;
    visit[start].g = 0;
    visit[start].parent = -1;
    int nearest = 0;
    const int h0 = heuristic(start, &nearest);
    lowF = h0;
    push(h0, h0, 0.0, start);
    int found = -1;
    while (open > 0) {
        // Ends because open > 0 guarantees a level with entries, and no entry has an f below lowF.
        Level* level = &_levels[lowF % kLevels];
        while (level->count == 0) level = &_levels[++lowF % kLevels];
        std::vector<Open>* row = &_buckets[static_cast<std::size_t>(lowF % kLevels) * _bucketRow];
        while (row[level->minH].empty()) ++level->minH;
        const int curH = level->minH;
        auto& bucket = row[curH];
        std::pop_heap(bucket.begin(), bucket.end(), worse);
        const int node = bucket.back().node;
        bucket.pop_back();
        --level->count;
        --open;
        // Entries don't store g; it follows from the row's f and the bucket's h.
        const int curG = lowF - curH;
        Visit& cur = visit[node];
        // Finding a shorter way pushes a second entry instead of changing the first. The outdated
        // one is recognised here by its g, or by the node being closed already.
        if (cur.closed == id || curG != cur.g) continue;
        cur.closed = id;
        ++_lastExpanded;
        // Tested when a node is taken, not when it is opened, since only then is its g known to be
        // the shortest.
        if (_target[node] == id) {
            found = node;
            break;
        }
        for (int j : hops[node].links) {
            if (j < 0) continue;
            Visit& next = visit[j];
            if (next.closed == id) continue;
            const int g = curG + 1;
            if (next.seen == id && g >= next.g) continue;
            next.seen = id;
            next.g = g;
            next.parent = node;
            const int h = heuristic(j, &nearest);
            push(g + h, h, offLine(j, nearest), j);
        }
    }
    if (found < 0) return {};
    if (reachedTarget) *reachedTarget = found;
    std::vector<int> path;
    // The start's parent of -1 ends the walk back, so a start that is itself a target yields a
    // path of one node.
    for (int n = found; n >= 0; n = visit[n].parent) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<std::vector<int>> HexGridGraph::FindPathsToAll(int start, const std::vector<int>& targets) {
    std::vector<std::vector<int>> out(targets.size());
    _lastExpanded = 0;
    if (start < 0 || start >= static_cast<int>(_nodes.size()) || !_nodes[start].walkable) return out;
    std::uint32_t id = NextSearch();
    std::size_t wanted = 0;
    // Counts distinct reachable targets so the pass can stop early. For targets 7, 7, 9 in the
    // start's region `wanted` is 2, yet the result has three entries and both for 7 hold the same
    // path.
    for (int t : targets)
        if (t >= 0 && t < static_cast<int>(_nodes.size()) && _nodes[t].walkable &&
            _nodes[t].area == _nodes[start].area && _target[t] != id) {
            _target[t] = id;
            ++wanted;
        }
    // Every step costs the same, so breadth-first order is shortest-path order.
    _queue.assign(1, start);
    _visit[start].seen = id;
    _visit[start].parent = -1;
    std::size_t reached = 0;
    for (std::size_t k = 0; k < _queue.size() && reached < wanted; ++k) {
        int n = _queue[k];
        ++_lastExpanded;
        if (_target[n] == id) ++reached;
        for (int j : _hops[n].links)
            if (j >= 0 && _visit[j].seen != id) {
                _visit[j].seen = id;
                _visit[j].parent = n;
                _queue.push_back(j);
            }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        int t = targets[i];
        // The range test must precede the stamp lookups. Targets rejected above carry no current
        // stamp, so their entries stay empty and the result keeps the order of `targets`.
        if (t < 0 || t >= static_cast<int>(_nodes.size()) || _target[t] != id || _visit[t].seen != id) continue;
        for (int n = t; n >= 0; n = _visit[n].parent) out[i].push_back(n);
        std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

}  // namespace engine
