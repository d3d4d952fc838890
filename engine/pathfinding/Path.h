#pragma once
// A path request: made by a caller, submitted to the PathFinder, completed on a later frame on
// the main thread, when its handler is called once with the request. The point list and the
// node list then hold the path from the node nearest the start to the node at the end, one
// point per node. A request that found no path has its error flag set; a request can also be
// marked failed by its caller, and one marked before it is computed is not searched (its
// handler is still called once, with the error flag set).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pathfinding/GraphNode.h"

namespace engine {

class HexGridGraph;

enum class PathState { NotCalculated, Complete, Error };

class Path : public std::enable_shared_from_this<Path> {
public:
    using Handler = std::function<void(const std::shared_ptr<Path>& path)>;

    virtual ~Path() = default;

    // Called once when the request completes; cleared after the call.
    Handler callback;
    // The positions of the path's nodes (thousandths converted back to world units), in order.
    std::vector<Vector3> vectorPath;
    // The nodes of the path in the same order.
    std::vector<GraphNode> path;

    PathState CompleteState() const { return _state; }
    bool error() const { return _state == PathState::Error; }
    const std::string& errorLog() const { return _errorLog; }
    // Marks the request failed, whatever its state.
    void FailWithError(const std::string& message);
    // The handler has been called (or the request was computed without a finder).
    bool IsDone() const { return _done; }

    // Computes the request on the graph now, without a frame in between and without calling the
    // handler; a request marked failed is left as it is. The PathFinder uses this for queued
    // requests; tools and benchmarks may call it directly.
    void Calculate(HexGridGraph& graph);

protected:
    virtual void Search(HexGridGraph& graph) = 0;
    void SetNodes(HexGridGraph& graph, const std::vector<int>& nodeIndices);

private:
    friend class PathFinder;
    PathState _state = PathState::NotCalculated;
    std::string _errorLog;
    bool _submitted = false;
    bool _done = false;
    long _submitFrame = 0;
};

}  // namespace engine
