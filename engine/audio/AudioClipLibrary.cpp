/*
 * Hands out clips from a map that fills as names are asked for. Get looks in the map, then asks
 * the source and keeps what it makes; Require and Preload go through Get. Clips already kept stay
 * when the source is replaced.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary lib;
    return lib;
}

void AudioClipLibrary::SetSource(std::vector<std::string> names, Source make) {
    _sourceNames = std::move(names);
    _source = std::move(make);
}

AudioClipPtr AudioClipLibrary::Get(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    if (!_source) return nullptr;
    auto clip = _source(name);
    if (clip) _clips[name] = clip;
    return clip;
}

AudioClipPtr AudioClipLibrary::Require(const std::string& name) {
    if (auto c = Get(name)) return c;
    throw std::out_of_range("no sound named \"" + name + "\"");
}

bool AudioClipLibrary::Has(const std::string& name) const {
    if (_clips.count(name)) return true;
    return std::find(_sourceNames.begin(), _sourceNames.end(), name) != _sourceNames.end();
}

void AudioClipLibrary::Preload() {
    for (auto& n : _sourceNames)
        if (auto c = Get(n)) c->samples();
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    // A clip replaces an earlier one of the same name, and a null one is ignored.
    if (clip) _clips[clip->name()] = std::move(clip);
}

}  // namespace engine
