/*
 * Keeps two switches, sound and music, and routes every effect, the music pair and the timed
 * sounds through scene sources. Anything that lasts over time runs as a sequence: the volume ramp
 * is held in _ramp and footsteps in _steps so they can be stopped singly, while the ghost loop
 * watches isNight. Initialize has to run first, since it links gm, loads the switches and
 * subscribes to the day and game events. Changing a switch goes through RefreshSettings, which
 * brings the music and the listener volume into line with it.
 */
#include "game/ui/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"

using engine::Time;

namespace {
// A missing source is a scene fault; playing it does nothing rather than failing the caller.
void Play(const SoundManager::Source& s) {
    if (s) s->Play();
}
void Stop(const SoundManager::Source& s) {
    if (s) s->Stop();
}
float Volume(const SoundManager::Source& s) { return s ? s->volume : 0.0f; }
void SetVolume(const SoundManager::Source& s, float v) {
    if (s) s->volume = v;
}
}  // namespace

const char* SoundTypeName(SoundType type) {
    switch (type) {
        case SoundType::button: return "button";
        case SoundType::select: return "select";
        case SoundType::unselect: return "unselect";
        case SoundType::miss: return "miss";
        case SoundType::punch: return "punch";
        case SoundType::heal: return "heal";
        case SoundType::steps: return "steps";
        case SoundType::shoping: return "shoping";
        case SoundType::alarm: return "alarm";
    }
    // Reached only by a value outside the enumeration, for instance one cast from an integer.
    return "unknown";
}

void SoundManager::Initialize() {
    SetGameManagerLink();
    _isEnabled = gm->settings->GetBoolValue(SettingItemType::SOUND);
    _isMusicEnabled = gm->settings->GetBoolValue(SettingItemType::MUSIC);
    ApplyListenerVolume();
    auto& ev = *gm->eventManager;
    ev.OnEvening.AddListener(this, &SoundManager::Beep);
    ev.OnNewDay.AddListener(this, &SoundManager::MonstersStop);
    // Reset has two listeners that complement each other: MonstersStop silences the ghost sources,
    // and StopAll ends the sequences, which leaves playing sources alone.
    ev.Reset.AddListener(this, &SoundManager::MonstersStop);
    ev.OnStartNewGameEvent.AddListener(this, &SoundManager::MonstersStop);
    ev.EndGameEvent.AddListener(this, &SoundManager::MonstersStop);
    ev.Reset.AddListener(this, &SoundManager::StopAll);
}

void SoundManager::PlaySound(SoundType type) {
    // The switch is checked at the moment of playing, so a sequence that calls this method
    // repeatedly follows a change made halfway through.
    if (!_isEnabled) return;
    switch (type) {
        case SoundType::button: Play(click); break;
        case SoundType::select:
        case SoundType::unselect: Play(select); break;
        case SoundType::miss: Play(RandomOf(miss)); break;
        case SoundType::punch: Play(RandomOf(punchs)); break;
        case SoundType::heal: Play(heal); break;
        case SoundType::steps: StartSteps(); break;
        case SoundType::shoping: Play(RandomOf(chops)); break;
        case SoundType::alarm: Play(alarm); break;
    }
}

void SoundManager::Win() {
    if (_isEnabled) Play(win);
}

void SoundManager::PlayGhostSound() {
    if (_isEnabled) Play(RandomOf(ghosts));
}

void SoundManager::PlayMainTheme() {
    if (!_isMusicEnabled) return;
    _theme = MainTheme();
    _back = MainBack();
    // Volumes drop to 0 before Play so that the music does not start with a burst at its former
    // level. The zero also lets the ramp run, because its loop is skipped when the background
    // already stands at 1.
    SetVolume(_theme, 0);
    SetVolume(_back, 0);
    Play(_theme);
    Play(_back);
    StartRamp(MainThemeVolumeUP(_theme, _back));
}

void SoundManager::RefreshSettings() {
    engine::Debug::Log("RefreshSound");
    Source theme = MainTheme();
    Source back = MainBack();
    // With several themes a fresh draw may differ from the pair that plays: silence the old
    // pair so that two themes never play over each other.
    if (_theme && _theme != theme) Stop(_theme);
    if (_back && _back != back) Stop(_back);
    _theme = theme;
    _back = back;
    if (_isEnabled && _isMusicEnabled) {
        Play(_theme);
        Play(_back);
        StartRamp(MainThemeVolumeUP(_theme, _back));
    } else {
        StartRamp(MainThemeVolumeDown(_theme, _back));
        Stop(_theme);
        Stop(_back);
    }
    ApplyListenerVolume();
}

void SoundManager::ChangeSound(bool b) {
    // The flag must be set before RefreshSettings reads it. Only this object's copy changes here;
    // the stored setting is not written.
    _isEnabled = b;
    RefreshSettings();
}

void SoundManager::ChangeMusic(bool b) {
    _isMusicEnabled = b;
    RefreshSettings();
}

void SoundManager::MonstersPlay() {
    isNight = true;
    StartSequence(MonstersSequence());
}

void SoundManager::MonstersStop() {
    isNight = false;
    for (auto& g : ghosts) Stop(g);
}

void SoundManager::PlaySteps() { StartSteps(); }

void SoundManager::StopSteps() {
    // Several runs may overlap, so each recorded id is stopped, not just the latest.
    for (auto id : _steps) StopSequence(id);
    _steps.clear();
}

void SoundManager::Beep() {
    if (gm->settings->GetBoolValue(SettingItemType::BEEP)) StartSequence(Alarm(3));
}

void SoundManager::StopAll() {
    StopAllSequences();
    // The ids refer to sequences that have just been stopped, so they are dropped along with them.
    _steps.clear();
    _ramp = {};
    isNight = false;
}

engine::Sequence SoundManager::MainThemeVolumeUP(Source theme, Source back) {
    float timeElapsed = 0;
    // The background's volume decides when the ramp ends; the theme follows the same clock. After
    // 1 s, t is 1 * 0.5 = 0.5, which puts the theme at 0.4 * 0.5 = 0.2 and the background at 0.5.
    while (Volume(back) < 1) {
        float t = timeElapsed * FADE_TIME_SECONDS;
        SetVolume(theme, kThemeVolume * std::clamp(t, 0.0f, 1.0f));
        SetVolume(back, std::min(t, 1.0f));
        timeElapsed += Time::deltaTime();
        co_await engine::NextFrame();
        // A missing background reads as volume 0 for ever, so without this exit the loop would
        // never end.
        if (!back) co_return;
    }
}

engine::Sequence SoundManager::MainThemeVolumeDown(Source theme, Source back) {
    float timeElapsed = 0;
    while (Volume(back) > 0) {
        float t = timeElapsed * FADE_TIME_SECONDS;
        SetVolume(theme, kThemeDownFrom - kThemeDownFrom * std::min(t, 1.0f));
        SetVolume(back, 1 - std::min(t, 1.0f));
        timeElapsed += Time::deltaTime();
        co_await engine::NextFrame();
        if (!back) co_return;
    }
}

engine::Sequence SoundManager::MonstersSequence() {
    while (isNight) {
        // Tested before the draw, since no index is valid in an empty list.
        if (ghosts.empty()) co_return;
        int index = engine::Random::Range(0, static_cast<int>(ghosts.size()));
        Play(ghosts[index]);
        co_await engine::Wait(3.0f);
        // The index is kept across the wait so that the ghost stopped is the one that was started.
        // isNight is looked at again only after this, so the loop can outlast MonstersStop by up
        // to 3 s, with the sources already silenced there.
        Stop(ghosts[index]);
    }
}

engine::Sequence SoundManager::Steps() {
    for (int i = 0; i < 4; ++i) {
        Play(RandomOf(steps));
        co_await engine::Wait(0.3f);
    }
}

engine::Sequence SoundManager::Alarm(int count) {
    for (int i = 0; i < count; ++i) {
        // Going through PlaySound applies the sound switch to each beep separately. With a count
        // of 3 the beeps fall at 0, 0.5 and 1 s.
        PlaySound(SoundType::alarm);
        co_await engine::Wait(0.5f);
    }
}

void SoundManager::StartSteps() {
    // Finished runs are removed here, otherwise the list would grow with every call until
    // StopSteps or StopAll.
    std::erase_if(_steps, [this](engine::SequenceId id) { return !IsSequenceRunning(id); });
    if (auto id = StartSequence(Steps())) _steps.push_back(id);
}

void SoundManager::StartRamp(engine::Sequence ramp) {
    // One ramp at a time: two ramps on one pair would fight over its volumes every frame.
    if (_ramp) StopSequence(_ramp);
    _ramp = StartSequence(std::move(ramp));
}

void SoundManager::ApplyListenerVolume() { engine::AudioListener::SetVolume(_isEnabled ? 1.0f : 0.0f); }

SoundManager::Source SoundManager::RandomOf(const std::vector<Source>& list) {
    // An empty list yields an empty reference, which Play ignores, so a kind without sources is
    // simply silent.
    if (list.empty()) return {};
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}
