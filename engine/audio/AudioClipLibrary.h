#pragma once
// Sounds looked up by name: clips added one by one, and a source that makes a clip the first
// time its name is asked for (the game hands in its synthesised sounds that way).
#include <functional>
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
    // The names the source answers for and the maker of each (nullptr for a name it lacks);
    // replaces any earlier source.
    using Source = std::function<AudioClipPtr(const std::string&)>;
    void SetSource(std::vector<std::string> names, Source make);
    const std::vector<std::string>& SourceNames() const { return _sourceNames; }
    // Synthesises every clip of the source now (when a sound device is open, before play starts).
    void Preload();

private:
    std::map<std::string, AudioClipPtr> _clips;
    std::vector<std::string> _sourceNames;
    Source _source;
};

}  // namespace engine
