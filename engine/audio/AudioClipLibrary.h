#pragma once
// Every sound of the game, synthesised from code and looked up by name. A built-in clip knows
// its length at once and synthesises its samples the first time they are read.
//
// Built-in names: "click", "select", "unselect", "miss1".."miss3", "punch1".."punch3",
// "chop1".."chop3", "heal", "alarm", "step1".."step3", "ghost1".."ghost3", "win", "lose",
// "theme" (about 20 s, loops seamlessly) and "ambient" (a winter wind, about 16 s, loops).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    static AudioClipLibrary& Shared();

    // The clip of that name, or nullptr for an unknown name.
    AudioClipPtr Get(const std::string& name);
    // Throws std::out_of_range naming the clip when it is unknown.
    AudioClipPtr Require(const std::string& name);
    bool Has(const std::string& name) const;
    void Add(AudioClipPtr clip);
    static std::vector<std::string> BuiltInNames();
    // Synthesises every built-in clip now (when a sound device is open, before play starts).
    void Preload();

private:
    std::map<std::string, AudioClipPtr> _clips;
};

// The synthesiser behind the built-in clips; nullptr for an unknown name.
AudioClipPtr SynthesizeBuiltInClip(const std::string& name);

}  // namespace engine
