#pragma once
// Plays every sound of the game: effects by SoundType, the music pair (a theme at 0.4 and an
// ambient background at 1) with its volume ramps, the ghost loop of the night, the hero's
// footsteps and the evening alarm. Honours the SOUND and MUSIC settings through ChangeSound and
// ChangeMusic (the settings rows call them) and BEEP at each evening. Reached as gm->soundManager;
// initialised once by the start-up chain ("SND...").
//
// Switches: PlaySound and Win need the sound switch; PlayMainTheme needs only the music switch;
// PlaySteps and the ghost loop consult none of them. The listener volume (1 with the sound switch
// on, else 0) silences everything when the sound is off.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/core/GameComponent.h"
#include "game/ui/SoundType.h"

class SoundManager : public GameComponent {
public:
    using Source = engine::Ref<engine::AudioSource>;

    // Sources set by the scene, each with its clip.
    std::vector<Source> mainThemes;
    std::vector<Source> mainBacks;
    std::vector<Source> ghosts;
    std::vector<Source> steps;
    std::vector<Source> punchs;
    std::vector<Source> miss;
    std::vector<Source> chops;
    Source alarm;
    Source select;
    Source heal;
    Source click;
    Source win;
    Source lose;

    void Initialize();

    void PlaySound(SoundType type);
    void Choping() { PlaySound(SoundType::shoping); }
    void Punch() { PlaySound(SoundType::punch); }
    void Miss() { PlaySound(SoundType::miss); }
    void Heal() { PlaySound(SoundType::heal); }
    void Win();
    bool IsOn() const { return _isEnabled; }
    bool IsMusicOn() const { return _isMusicEnabled; }
    void PlayGhostSound();

    // Starts the music pair at volume 0 and ramps it up over 2 s (music switch only).
    void PlayMainTheme();
    // Applies both switches to the music and the listener volume.
    void RefreshSettings();
    void ChangeSound(bool b);
    void ChangeMusic(bool b);

    // The ghost loop of the night: a ghost every 3 s, each cut after 3 s.
    void MonstersPlay();
    void MonstersStop();
    // Four footsteps 0.3 s apart; StopSteps ends every footsteps run still going.
    void PlaySteps();
    void StopSteps();
    // The evening alarm, three beeps 0.5 s apart, when the BEEP setting is on.
    void Beep();
    // Stops every timed sequence of the manager; sources already playing go on.
    void StopAll();

    Source MainTheme() const { return RandomOf(mainThemes); }
    Source MainBack() const { return RandomOf(mainBacks); }

    bool IsNight() const { return isNight; }
    // The music pair the ramps act on (empty until the music first starts).
    Source CurrentTheme() const { return _theme; }
    Source CurrentBack() const { return _back; }

    static constexpr float kThemeVolume = 0.4f;
    static constexpr float kThemeDownFrom = 0.7f;

private:
    engine::Sequence MainThemeVolumeUP(Source theme, Source back);
    engine::Sequence MainThemeVolumeDown(Source theme, Source back);
    engine::Sequence MonstersSequence();
    engine::Sequence Steps();
    engine::Sequence Alarm(int count);
    void StartSteps();
    void StartRamp(engine::Sequence ramp);
    void ApplyListenerVolume();
    static Source RandomOf(const std::vector<Source>& list);

    bool isNight = false;
    bool _isEnabled = false;
    bool _isMusicEnabled = false;
    const float FADE_TIME_SECONDS = 0.5f;  // a rate: a full ramp spans 1 / 0.5 = 2 s

    Source _theme;
    Source _back;
    engine::SequenceId _ramp;
    std::vector<engine::SequenceId> _steps;
};
