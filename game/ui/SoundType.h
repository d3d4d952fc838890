#pragma once
// The short effects the sound manager plays by kind.
enum class SoundType : int {
    button = 0,
    select = 1,
    unselect = 2,
    miss = 3,
    punch = 4,
    heal = 5,
    steps = 6,
    shoping = 7,  // chopping wood
    alarm = 8,
};

const char* SoundTypeName(SoundType type);
