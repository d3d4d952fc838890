/*
 * Checks the panel that offers a rewarded video or coins, in its two variants: the store message
 * and the coin offer. The fixture builds a headless game, fills the panel for one variant and
 * shows the dialog around it. The tests then read the widgets directly: which captions are
 * enabled, whether the video button can be pressed, and how the coin button closes the dialog.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/services/AdvertisingManager.h"
#include "game/ui/DialogControl.h"
#include "game/ui/RewardedDialogPanel.h"

namespace {

class RewardedDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        driver = std::make_unique<HeadlessDriver>();
        driver->scene().StepFrames(2);
        // Borrowed from the game: the pointer is good only until TearDown resets the driver.
        panel = gm().dialogControl->rewardedMessage.get();
    }
    void TearDown() override {
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }
    GameManager& gm() { return *driver->gm(); }
    // The panel is filled before the dialog is shown. It may be called again while the dialog is
    // still open, as the loops below do.
    void Open(bool store, int price) {
        if (store)
            panel->ShowAdsStoreMessage(AdUnitType::LOAD, price);
        else
            panel->ShowAdsCoinsMessage(AdUnitType::LOAD, price);
        gm().dialogControl->Show();  // nothing in the game opens this panel; a caller would
        driver->scene().StepFrames(1);
    }

    std::unique_ptr<HeadlessDriver> driver;
    RewardedDialogPanel* panel = nullptr;
};

TEST_F(RewardedDialogTest, VideoButtonIsInteractableOnlyWhenAnAdIsReady) {
    for (bool ready : {false, true}) {
        // Readiness is set before the panel is opened. Without an ad the video button stays
        // visible and merely stops being interactable, in both variants.
        gm().ads->isAd = ready;
        for (bool store : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ready " << ready << " store " << store);
            Open(store, 5);
            EXPECT_TRUE(panel->gameObject->activeSelf());
            EXPECT_TRUE(panel->btn_ads->gameObject->activeSelf());
            EXPECT_EQ(panel->btn_ads->interactable, ready);
            EXPECT_FALSE(panel->ICO->gameObject->activeSelf());
        }
    }
}

TEST_F(RewardedDialogTest, PriceShowsUnchangedAndTheVariantsSwapCaptions) {
    // Zero and negative prices pass through without clamping or formatting: -3 is shown as "-3"
    // and comes back from GetPrice as -3.
    for (int price : {0, -3, 250}) {
        Open(false, price);
        EXPECT_EQ(panel->Price->text, std::to_string(price));
        EXPECT_EQ(panel->GetPrice(), price);
        EXPECT_TRUE(panel->CoinCaption->enabled());
        EXPECT_FALSE(panel->StoreCaption->enabled());
    }
    // Opened straight after a coin offer, so the store variant has to undo what that one enabled;
    // the price of 7 is passed but its text and icon stay hidden.
    Open(true, 7);
    EXPECT_EQ(panel->Message->text, "You don't have enough coins.");
    EXPECT_TRUE(panel->StoreCaption->enabled());
    EXPECT_FALSE(panel->CoinCaption->enabled());
    EXPECT_FALSE(panel->Price->enabled());
    EXPECT_FALSE(panel->CoinIcon->enabled());
}

TEST_F(RewardedDialogTest, CoinButtonClosesTheDialogAndCoinOfferRestoresItsAction) {
    Open(true, 7);
    panel->btn_coins->Press();  // the store variant only closes
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_TRUE(gm().dialogControl->InFadeOut());

    // The same button is used by both variants, so the coin offer is opened second to show that it
    // still closes the dialog after the store message has been there.
    Open(false, 7);
    panel->btn_coins->Press();
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_TRUE(gm().dialogControl->InFadeOut());
    // The panel goes inactive with the press, but the dialog object stays active while it fades
    // and must be gone within 60 frames.
    driver->scene().StepFrames(60);
    EXPECT_FALSE(gm().dialogControl->gameObject->activeSelf());
}

}  // namespace
