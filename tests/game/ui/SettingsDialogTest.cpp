/*
 * Runs the settings dialog inside a whole headless game and follows a switch from its row to the
 * stored preference and on to the sound manager. Opening the dialog builds one row per setting,
 * and closing it removes them again. The tests press the toggles of those rows and then look at
 * three places: PlayerPrefs, the sound manager's state and whether the button click is playing.
 */
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettingItemView.h"
#include "game/core/GameSettings.h"
#include "game/driver/HeadlessDriver.h"
#include "game/ui/DialogControl.h"
#include "game/ui/GameSettingsView.h"
#include "game/ui/SoundManager.h"

using engine::PlayerPrefs;

namespace {

// The whole game, headless, with the settings dialog as the interface builder makes it.
class SettingsDialogTest : public HeadlessGameTest {
protected:
    // A test that wants stored preferences has to fill prefs before this call, because they are
    // handed over when the game is built.
    void Start() {
        HeadlessOptions options;
        options.prefs = prefs;
        Build(options);
        driver->scene().StepFrames(2);
    }
    GameManager& gm() { return *driver->gm(); }
    GameSettingsView& view() { return *gm().dialogControl->settings; }
    // Collected anew from the container on each call, in child order, skipping children without a
    // row component. The pointers must not be kept across Close, which empties the container.
    std::vector<GameSettingItemView*> Rows() {
        std::vector<GameSettingItemView*> out;
        for (auto& child : view().container->children())
            if (auto* row = child->GetComponent<GameSettingItemView>()) out.push_back(row);
        return out;
    }
    // Gives nullptr when no such row exists. The tests use the result unchecked, so the dialog has
    // to be open first.
    GameSettingItemView* Row(SettingItemType type) {
        for (auto* r : Rows())
            if (r->GetItemType() == type) return r;
        return nullptr;
    }
    bool ClickPlays() { return gm().soundManager->click->isPlaying(); }
    // Silences the click left by earlier presses, so that a later ClickPlays can only report a new
    // one.
    void StopClick() { gm().soundManager->click->Stop(); }
    void Open() {
        gm().dialogControl->ShowSettings();
        driver->scene().StepFrames(30);
    }
    void Close() {
        view()._btnClose->Press();
        driver->scene().StepFrames(30);
    }

    std::vector<std::string> prefs;
};

TEST_F(SettingsDialogTest, OneRowPerSettingInListOrderAndNoneAfterClosing) {
    Start();
    Open();
    auto rows = Rows();
    auto& items = gm().settings->GetOptionList();
    ASSERT_EQ(rows.size(), 6u);
    // Rows and settings are compared index by index, so a change in the order of the list fails
    // here as well as a wrong caption.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->GetItemType(), items[i].GetItemType());
        EXPECT_EQ(rows[i]->_caption->text, items[i].GetCaption());
        EXPECT_TRUE(rows[i]->_toggle->isOn());
    }
    EXPECT_TRUE(view().gameObject->activeInHierarchy());
    // All six are on, as the row template's switch: opening ran no change and played nothing.
    EXPECT_FALSE(ClickPlays());

    Close();
    EXPECT_EQ(view().container->childCount(), 0u);
    EXPECT_FALSE(view().gameObject->activeSelf());
    EXPECT_FALSE(gm().dialogControl->gameObject->activeSelf());

    Open();  // built afresh
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(SettingsDialogTest, MusicOffIsStoredAtOnceStopsTheMusicAndShowsOffOnReopening) {
    Start();
    Open();
    // The theme is started by hand so that there is something for the switch to stop.
    gm().soundManager->PlayMainTheme();
    ASSERT_TRUE(gm().soundManager->CurrentTheme()->isPlaying());
    Row(SettingItemType::MUSIC)->_toggle->Press();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC", -1), 0);
    EXPECT_FALSE(gm().soundManager->IsMusicOn());
    EXPECT_FALSE(gm().soundManager->CurrentTheme()->isPlaying());
    EXPECT_TRUE(ClickPlays());
    Close();

    StopClick();
    // No frame is stepped after this call, so the rows and their stored values must already be in
    // place when ShowSettings returns.
    gm().dialogControl->ShowSettings();
    EXPECT_FALSE(Row(SettingItemType::MUSIC)->_toggle->isOn());
    // The row's stored value differed from the template's switch: the change ran once more while
    // the row was built, storing the same value again.
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC", -1), 0);
    EXPECT_TRUE(ClickPlays());
}

TEST_F(SettingsDialogTest, ButtonSoundPlaysAfterTheSwitchIsApplied) {
    Start();
    Open();
    auto* sound = Row(SettingItemType::SOUND);
    sound->_toggle->Press();  // off: the click comes after the switch, so nothing plays
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND", -1), 0);
    EXPECT_FALSE(ClickPlays());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    sound->_toggle->Press();  // on again: heard
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND", -1), 1);
    EXPECT_TRUE(ClickPlays());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(SettingsDialogTest, RouteSwitchesOnlyStoreTheirValue) {
    Start();
    Open();
    // Remembered to show that the four presses below leave the music alone.
    bool music = gm().soundManager->IsMusicOn();
    for (auto type : {SettingItemType::PATHLINE, SettingItemType::PATHINFOPOINT, SettingItemType::PATHINFOPANEL,
                      SettingItemType::BEEP}) {
        SCOPED_TRACE(SettingItemTypeName(type));
        Row(type)->_toggle->Press();
        // The name of the setting type doubles as its preference key. Each switch starts on, so
        // one press must store 0.
        EXPECT_EQ(PlayerPrefs::GetInt(SettingItemTypeName(type), -1), 0);
        EXPECT_FALSE(gm().settings->GetBoolValue(type));
    }
    EXPECT_EQ(gm().soundManager->IsMusicOn(), music);
    EXPECT_TRUE(gm().soundManager->IsOn());
}

}  // namespace
