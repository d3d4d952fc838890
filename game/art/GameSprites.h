#pragma once
// The game's sprites drawn from code, painted into a sprite library:
//   interface  "white" (4x4, for plain fills), "circle", "panel" (rounded, soft shadow, 9-slice),
//              "panel_flat" (rounded, no shadow, 9-slice), "button", "button_pressed",
//              "button_disabled" (9-slice), "toggle_on", "toggle_off", "slider_knob"
//   tiles      pointy-top hexagons of circumradius 0.5 world units (0.866 x 1 units):
//              "hex_snow", "hex_tree", "hex_oak", "hex_stump", "hex_rock", "hex_water",
//              "hex_swamp", "hex_camp", "hex_bonfire", "hex_bonfire_out", "hex_meat",
//              "hex_corn", "hex_night", "hex_evening", "hex_fog", "hex_highlight"
//   world      "hero" (pivot at the feet), "route_point"
//   icons      "icon_wood", "icon_food", "icon_camp", "icon_hero" (coloured) and
//              "icon_play", "icon_pause", "icon_settings", "icon_help", "icon_sound",
//              "icon_music", "icon_path", "icon_beep" (white, to be tinted)
// The animals are in WildlifeArt.h.
#include "engine/render/SpriteLibrary.h"

namespace GameSprites {
// Paints the set into the library; a library that has it already is left alone.
void AddTo(engine::SpriteLibrary& lib);
}  // namespace GameSprites
