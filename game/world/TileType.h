#pragma once
// The kind of a tile asset (LevelTile::Type). The values are stored nowhere but are fixed: the
// map loader reads the kind from the palette tile, and only Tree and Oak make it do more than
// set the cell. Unrelated to MyTileType on purpose: the asset kind drives loading, the object
// kind drives taps and work.
enum class TileType : int {
    Snow = 0,
    Swamp = 5,
    Water = 10,
    Bonfire = 15,
    Camp = 20,
    NightCover = 50,
    Stump = 99,
    Tree = 100,
    Oak = 105,
    Meat = 200,
    Corn = 205,
};
