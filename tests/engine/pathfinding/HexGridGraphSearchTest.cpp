#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/pathfinding/HexGridGraph.h"
#include "engine/tilemap/HexGeometry.h"
#include "support/ReferenceAStar.h"

using namespace engine;

namespace {

struct Query {
    int start;
    std::vector<int> targets;
};

// Starts and target sets drawn from the walkable nodes: one target mostly, several now and then,
// and now and then a target in another region, which no search reaches.
std::vector<Query> DrawQueries(HexGridGraph& graph, int count, unsigned seed) {
    std::vector<int> walkable;
    for (auto& n : graph.nodes())
        if (n.walkable) walkable.push_back(n.index);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, walkable.size() - 1);
    std::vector<Query> out;
    for (int i = 0; i < count; ++i) {
        Query q{walkable[pick(rng)], {}};
        const int targets = i % 4 == 0 ? 2 + static_cast<int>(rng() % 5) : 1;
        for (int k = 0; k < targets; ++k) q.targets.push_back(walkable[pick(rng)]);
        out.push_back(q);
    }
    return out;
}

// A found path is a walk over neighbouring walkable nodes from the start to one of the targets,
// the one it reports, and as short as Boost's path to the nearest of them.
void ExpectShortestWalk(HexGridGraph& graph, BoostHexGraph& boost, const Query& q) {
    int reached = -1;
    auto path = graph.FindPath(q.start, q.targets, &reached);
    std::vector<Vector3Int> targetCells;
    for (int t : q.targets) targetCells.push_back(graph.Node(t).cell);
    const int boostSteps = boost.Steps(graph.Node(q.start).cell, targetCells);
    ASSERT_EQ(static_cast<int>(path.size()) - 1, boostSteps) << "from node " << q.start;
    if (path.empty()) return;
    EXPECT_EQ(path.front(), q.start);
    EXPECT_EQ(path.back(), reached);
    EXPECT_NE(std::find(q.targets.begin(), q.targets.end(), reached), q.targets.end());
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_TRUE(graph.Node(path[i]).walkable);
        EXPECT_EQ(hex::Distance(graph.Node(path[i - 1]).cell, graph.Node(path[i]).cell), 1) << "step " << i;
    }
}

// A corridor that winds over the whole map: paths run many times longer than the straight
// distance, so the search's f climbs far above where it started.
WalkabilityGrid Serpentine(int width, int rows) {
    std::vector<std::string> text;
    for (int r = 0; r < rows; ++r) {
        std::string row(width, '.');
        if (r % 2 == 1) {
            row.assign(width, '#');
            row[(r / 2) % 2 == 0 ? width - 1 : 0] = '.';
        }
        text.push_back(row);
    }
    return WalkabilityGrid::FromRows(text);
}

TEST(HexGridGraphSearch, PathsAreShortestWalksToTheReportedTarget) {
    struct Case {
        const char* name;
        WalkabilityGrid grid;
    };
    const Case cases[] = {
        {"open ground", WalkabilityGrid({-5, -5, 0}, 30, 24, CellKind::Walkable)},
        {"lakes", WalkabilityGrid::Generate(50, 40, 0.35, 7)},
        {"many islands", WalkabilityGrid::Generate(40, 40, 0.55, 8)},
        {"serpentine", Serpentine(24, 31)},
        {"one row", WalkabilityGrid::FromRows({"....#......#..."})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HexGridGraph graph;
        graph.SetSource(c.grid);
        BoostHexGraph boost(c.grid);
        for (auto& q : DrawQueries(graph, 120, 3)) ExpectShortestWalk(graph, boost, q);
    }
}

TEST(HexGridGraphSearch, TheLongestWindingPathIsFound) {
    // End to end of the serpentine: along every row of the corridor in turn.
    auto grid = Serpentine(24, 31);
    HexGridGraph graph;
    graph.SetSource(grid);
    auto from = graph.NodeAt({0, 0, 0}), to = graph.NodeAt({0, 30, 0});
    ASSERT_TRUE(from && to);
    auto path = graph.FindPath(from->index, {to->index});
    EXPECT_GT(path.size(), 10u * hex::Distance({0, 0, 0}, {0, 30, 0}));
    EXPECT_EQ(BoostHexGraph(grid).Steps({0, 0, 0}, {0, 30, 0}), static_cast<int>(path.size()) - 1);
}

// A search keeps its scratch for the next one; what one search leaves (a search that stops at
// its target leaves open nodes behind, one that finds nothing leaves none) never changes the
// next one's result, whatever ran in between.
TEST(HexGridGraphSearch, AResultDoesNotDependOnEarlierSearches) {
    auto grid = WalkabilityGrid::Generate(50, 40, 0.4, 11);
    HexGridGraph used, fresh;
    used.SetSource(grid);
    fresh.SetSource(grid);
    auto queries = DrawQueries(used, 200, 5);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const Query& q = queries[i];
        if (i % 7 == 3) used.GetReachableNodes(used.Node(q.start));
        if (i % 5 == 2) used.FindPathsToAll(q.start, q.targets);
        int reachedUsed = -1, reachedFresh = -1;
        auto a = used.FindPath(q.start, q.targets, &reachedUsed);
        fresh.Scan();
        auto b = fresh.FindPath(q.start, q.targets, &reachedFresh);
        ASSERT_EQ(a, b) << "query " << i;
        EXPECT_EQ(reachedUsed, reachedFresh) << "query " << i;
    }
}

}  // namespace
