#pragma once
// The animals drawn from code in the palette of the rest of the art: each kind once for the map
// ("animal_rabbit", "animal_fox", "animal_wolf", "animal_bear", "animal_mouse"; standing on
// their pivot, sized by kind) and once as its battle portrait ("portrait_..."), plus the dead
// portrait and the two place markers of the battle panel. Added to the shared sprite library
// on the first call; later calls do nothing.
namespace WildlifeArt {
void AddSprites();
}
