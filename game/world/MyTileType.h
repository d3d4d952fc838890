#pragma once
// The kind of a map cell as its tile object sees it (TileControl::type). Camp and Bonfire cells
// form the base; Tree, Oak and Stump can be worked; taps on Water and Swamp are ignored.
enum class MyTileType : int {
    Ground = 0,
    Tree = 1,
    Oak = 2,
    Obstacle = 3,
    Camp = 4,
    Bonfire = 5,
    Stump = 6,
    Water = 7,
    Swamp = 8,
};
