/*
 * Looks sounds up by name in a map that fills on demand. Get makes a missing built-in clip and
 * keeps it, and Require and Preload both go through Get. Has answers from the map and the name
 * list without making a clip.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary lib;
    return lib;
}

std::vector<std::string> AudioClipLibrary::BuiltInNames() {
    return {"click",  "select", "unselect", "miss1",  "miss2", "miss3", "punch1", "punch2",
            "punch3", "chop1",  "chop2",    "chop3",  "heal",  "alarm", "step1",  "step2",
            "step3",  "ghost1", "ghost2",   "ghost3", "win",   "lose",  "theme",  "ambient"};
}

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    auto clip = SynthesizeBuiltInClip(name);
    // An unknown name leaves no null entry, which Has would count as present.
    if (clip) _clips[name] = clip;
    return clip;
}

AudioClipPtr AudioClipLibrary::Require(const std::string& name) {
    if (auto c = Get(name)) return c;
    throw std::out_of_range("no sound named \"" + name + "\"");
}

bool AudioClipLibrary::Has(const std::string& name) const {
    if (_clips.count(name)) return true;
    auto names = BuiltInNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AudioClipLibrary::Preload() {
    for (auto& n : BuiltInNames())
        if (auto c = Get(n)) c->samples();
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    // Replaces a clip of the same name, so an added clip can take the place of a built-in one.
    if (clip) _clips[clip->name()] = std::move(clip);
}

}  // namespace engine
