/*
 * Runs a request's Search only while its state is NotCalculated, then marks it Complete unless
 * FailWithError has set Error meanwhile.
 */
#include "engine/pathfinding/Path.h"

#include "engine/pathfinding/HexGridGraph.h"

namespace engine {

void Path::FailWithError(const std::string& message) {
    _state = PathState::Error;
    // Several failures add up in the log, one per line.
    if (!_errorLog.empty()) _errorLog += "\n";
    _errorLog += message;
}

void Path::Calculate(HexGridGraph& graph) {
    if (_state == PathState::NotCalculated) {
        graph.EnsureScanned();
        vectorPath.clear();
        path.clear();
        Search(graph);
        if (_state == PathState::NotCalculated) _state = PathState::Complete;
    }
    // A submitted request isn't marked done here, even though its result is ready.
    if (!_submitted) _done = true;
}

void Path::SetNodes(HexGridGraph& graph, const std::vector<int>& nodeIndices) {
    path.clear();
    vectorPath.clear();
    path.reserve(nodeIndices.size());
    vectorPath.reserve(nodeIndices.size());
    for (int i : nodeIndices) {
        path.push_back(graph.Node(i));
        vectorPath.push_back(graph.Node(i).Position());
    }
}

}  // namespace engine
