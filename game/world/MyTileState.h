#pragma once
// The route and work state of a cell (TileControl::state).
enum class MyTileState : int {
    Unselected = 0,  // no route point
    Selected = 1,    // a route point is set on the cell
    InProcess = 2,   // the hero is working the cell
};
