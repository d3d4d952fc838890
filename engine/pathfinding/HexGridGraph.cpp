#include "engine/pathfinding/HexGridGraph.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>

#include "engine/core/Debug.h"
#include "engine/tilemap/HexGeometry.h"

namespace engine {
namespace {
float SafeScale(float s) { return s == 0 ? 1.0f : s; }
double Dist2(Vector3 a, Vector3 b) {
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}
// Axial steps around a ring, in the order that walks it.
constexpr std::array<hex::Axial, 6> kAxialSteps{{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};
}  // namespace

void HexGridGraph::SetSource(Tilemap* ground, WalkablePredicate walkable) {
    _ground = ground;
    _walkable = std::move(walkable);
    _fromTilemap = true;
    _fixed = {};
    _scanned = false;
}

void HexGridGraph::SetSource(WalkabilityGrid grid, Vector3 origin) {
    _ground.reset();
    _walkable = {};
    _fromTilemap = false;
    _fixed = std::move(grid);
    _origin = origin;
    _scale = {1, 1, 1};
    _scanned = false;
}

Vector3Int HexGridGraph::PointToCell(Vector3 point) const {
    return hex::PointToCell((static_cast<double>(point.x) - _origin.x) / SafeScale(_scale.x),
                            (static_cast<double>(point.y) - _origin.y) / SafeScale(_scale.y));
}

Vector3 HexGridGraph::CellToPoint(Vector3Int cell) const {
    cell.z = 0;
    return _origin + hex::CellCenter(cell).Scale(_scale);
}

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
            grid = WalkabilityGrid({b.xMin(), b.yMin(), 0}, b.size.x, b.size.y);
            ground->ForEachTile([&](Vector3Int cell, const TileRef&) {
                if (cell.z != 0) return;
                bool ok = !_walkable || _walkable(cell);
                grid.Set(cell, ok ? CellKind::Walkable : CellKind::Blocked);
            });
        }
        BuildFromGrid(grid);
    } else {
        BuildFromGrid(_fixed);
    }
    ++_scanCount;
    _scanned = true;
}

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
    _links.assign(_nodes.size(), {-1, -1, -1, -1, -1, -1});
    for (auto& n : _nodes) {
        if (!n.walkable) continue;
        auto nb = hex::Neighbours(n.cell);
        for (int d = 0; d < 6; ++d) {
            int j = NodeIndexAt(nb[d]);
            if (j >= 0 && _nodes[j].walkable) _links[n.index][d] = j;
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
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (int j : _links[queue[k]])
                if (j >= 0 && _nodes[j].area == 0) {
                    _nodes[j].area = area;
                    queue.push_back(j);
                }
    }
    std::size_t count = _nodes.size();
    _axial.resize(count);
    _centre.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _axial[i] = hex::ToAxial(_nodes[i].cell);
        _centre[i] = hex::CellCenter(_nodes[i].cell);
    }
    _seen.assign(count, 0);
    _closed.assign(count, 0);
    _target.assign(count, 0);
    _g.assign(count, 0);
    _parent.assign(count, -1);
    _search = 0;
}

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
    double unit = hex::kRowHeight * std::min(std::fabs(SafeScale(_scale.x)), std::fabs(SafeScale(_scale.y)));
    int maxRing = _grid.width + _grid.height + 2;
    hex::Axial c = hex::ToAxial(centre);
    int best = -1;
    double bestD = 0;
    for (int k = 1; k <= maxRing; ++k) {
        double lower = k * unit - offset;
        if (best >= 0 && lower > 0 && lower * lower > bestD) break;
        hex::Axial a{c.q + kAxialSteps[4].q * k, c.r + kAxialSteps[4].r * k};
        for (int side = 0; side < 6; ++side)
            for (int step = 0; step < k; ++step) {
                int i = NodeIndexAt(hex::FromAxial(a));
                if (i >= 0 && _nodes[i].walkable) {
                    double d = Dist2(point, CellToPoint(_nodes[i].cell));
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
    int start = NodeIndexAt(from.cell);
    if (start < 0) return out;
    std::uint32_t id = NextSearch();
    std::vector<int> queue{start};
    _seen[start] = id;
    for (std::size_t k = 0; k < queue.size(); ++k) {
        out.push_back(_nodes[queue[k]]);
        for (int j : _links[queue[k]])
            if (j >= 0 && _seen[j] != id) {
                _seen[j] = id;
                queue.push_back(j);
            }
    }
    return out;
}

std::uint32_t HexGridGraph::NextSearch() {
    if (++_search == 0) {
        std::fill(_seen.begin(), _seen.end(), 0);
        std::fill(_closed.begin(), _closed.end(), 0);
        std::fill(_target.begin(), _target.end(), 0);
        _search = 1;
    }
    return _search;
}

int HexGridGraph::Heuristic(int node, int* nearest) const {
    // hex::Distance over the axial coordinates worked out at the scan.
    const hex::Axial p = _axial[node];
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

    // Lowest f first; among equals the one nearer the target, which keeps the open list small,
    // then the one nearer the straight line from the start, so that among the many equally
    // short hex paths the one that follows the line is taken.
    auto worse = [](const Open& a, const Open& b) {
        if (a.fh != b.fh) return a.fh > b.fh;
        return a.off > b.off;
    };
    auto key = [](int f, int h) { return (std::uint64_t(std::uint32_t(f)) << 32) | std::uint32_t(h); };
    _open.clear();
    auto push = [&](const Open& o) {
        _open.push_back(o);
        std::push_heap(_open.begin(), _open.end(), worse);
    };
    const Vector3 from = _centre[start];
    auto offLine = [&](int node, int target) {
        const Vector3 to = _targetCentre[target], p = _centre[node];
        double cross = (static_cast<double>(p.x) - from.x) * (to.y - from.y) -
                       (static_cast<double>(p.y) - from.y) * (to.x - from.x);
        return cross < 0 ? -cross : cross;
    };
    _seen[start] = id;
    _g[start] = 0;
    _parent[start] = -1;
    int nearest = 0;
    int h0 = Heuristic(start, &nearest);
    push({key(h0, h0), 0.0, start});
    int found = -1;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), worse);
        const Open cur = _open.back();
        _open.pop_back();
        const int curG = int(cur.fh >> 32) - int(std::uint32_t(cur.fh));
        if (_closed[cur.node] == id || curG != _g[cur.node]) continue;
        _closed[cur.node] = id;
        ++_lastExpanded;
        if (_target[cur.node] == id) {
            found = cur.node;
            break;
        }
        for (int j : _links[cur.node]) {
            if (j < 0 || _closed[j] == id) continue;
            int g = curG + 1;
            if (_seen[j] == id && g >= _g[j]) continue;
            _seen[j] = id;
            _g[j] = g;
            _parent[j] = cur.node;
            int h = Heuristic(j, &nearest);
            push({key(g + h, h), offLine(j, nearest), j});
        }
    }
    if (found < 0) return {};
    if (reachedTarget) *reachedTarget = found;
    std::vector<int> path;
    for (int n = found; n >= 0; n = _parent[n]) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<std::vector<int>> HexGridGraph::FindPathsToAll(int start, const std::vector<int>& targets) {
    std::vector<std::vector<int>> out(targets.size());
    _lastExpanded = 0;
    if (start < 0 || start >= static_cast<int>(_nodes.size()) || !_nodes[start].walkable) return out;
    std::uint32_t id = NextSearch();
    std::size_t wanted = 0;
    for (int t : targets)
        if (t >= 0 && t < static_cast<int>(_nodes.size()) && _nodes[t].walkable &&
            _nodes[t].area == _nodes[start].area && _target[t] != id) {
            _target[t] = id;
            ++wanted;
        }
    // Every step costs the same, so breadth-first order is shortest-path order.
    std::vector<int> queue{start};
    _seen[start] = id;
    _parent[start] = -1;
    std::size_t reached = 0;
    for (std::size_t k = 0; k < queue.size() && reached < wanted; ++k) {
        int n = queue[k];
        ++_lastExpanded;
        if (_target[n] == id) ++reached;
        for (int j : _links[n])
            if (j >= 0 && _seen[j] != id) {
                _seen[j] = id;
                _parent[j] = n;
                queue.push_back(j);
            }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        int t = targets[i];
        if (t < 0 || t >= static_cast<int>(_nodes.size()) || _target[t] != id || _seen[t] != id) continue;
        for (int n = t; n >= 0; n = _parent[n]) out[i].push_back(n);
        std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

}  // namespace engine
