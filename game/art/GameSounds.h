#pragma once
// Every sound of the game, synthesised from code. A clip knows its length at once and
// synthesises its samples the first time they are read.
//
// Names: "click", "select", "unselect", "miss1".."miss3", "punch1".."punch3", "chop1".."chop3",
// "heal", "alarm", "step1".."step3", "ghost1".."ghost3", "win", "lose", "theme" (about 20 s,
// loops seamlessly) and "ambient" (a winter wind, about 16 s, loops).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"

namespace GameSounds {
std::vector<std::string> Names();
// A new clip of that name, or nullptr for an unknown name.
engine::AudioClipPtr Make(const std::string& name);
// Makes the library answer for every name above.
void AddTo(engine::AudioClipLibrary& lib);
}  // namespace GameSounds
