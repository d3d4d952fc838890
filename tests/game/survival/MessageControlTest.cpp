/*
 * Checks the message panel's two faces, end of game and end of day, by showing each and pressing
 * its buttons. Listeners collect the raised events in order, so one list shows both what a button
 * raised and that a hidden button raised nothing. A second test holds the loss texts to a common
 * form.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/DialogControl.h"
#include "support/BoardFixture.h"

namespace {

TEST(MessageControl, EachFaceShowsOnlyItsButtonsAndOnlyItsActions) {
    BoardFixture f;
    f.Load();
    std::vector<std::string> raised;
    f.events->OnNewDay.AddListener([&] { raised.push_back("newday"); });
    f.events->OnStartNewGameEvent.AddListener([&] { raised.push_back("newgame"); });

    // The panel hangs in the dialog container, which the dialog control opens before a face.
    f.gm->dialogControl->Show();
    auto& m = f.messages();
    m.ShowEndGame("over");
    EXPECT_TRUE(m.IsOpen());
    EXPECT_EQ(m.message->text, "over");
    EXPECT_TRUE(m.btnNewGame->gameObject->activeInHierarchy());
    EXPECT_TRUE(m.btnLoad->gameObject->activeInHierarchy());
    EXPECT_FALSE(m.btnClose->gameObject->activeInHierarchy());
    // Press reports false on a hidden button, and the list compared further down shows that no
    // event came from it.
    EXPECT_FALSE(m.btnClose->Press());

    m.ShowEndDay("3 nights \n left.");
    EXPECT_FALSE(m.btnNewGame->gameObject->activeInHierarchy());
    EXPECT_FALSE(m.btnLoad->gameObject->activeInHierarchy());
    EXPECT_TRUE(m.btnClose->gameObject->activeInHierarchy());
    EXPECT_FALSE(m.btnNewGame->Press());
    ASSERT_TRUE(m.btnClose->Press());
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(raised, std::vector<std::string>{"newday"});

    m.ShowEndGame("again");
    ASSERT_TRUE(m.btnNewGame->Press());
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(raised, (std::vector<std::string>{"newday", "newgame"}));
}

TEST(MessageControl, LossMessagesSpeakLikeTheVictoryMessage) {
    for (std::string text : {MainBoardControl::LostNightMessage, MainBoardControl::LostBattleMessage}) {
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the heading.
        EXPECT_EQ(text.rfind("Defeat!\n ", 0), 0u) << text;
        EXPECT_NE(text.find("Tobrin"), std::string::npos) << text;
        EXPECT_NE(text.find("! \n "), std::string::npos) << text;
    }
    // Making one side a std::string compares the characters, even where the constants are plain
    // pointers.
    EXPECT_NE(std::string(MainBoardControl::LostNightMessage), MainBoardControl::LostBattleMessage);
}

}  // namespace
