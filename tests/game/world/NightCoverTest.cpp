/*
 * Covers and uncovers the map in timed steps and checks which cells change, when they change and
 * which tile they get. StepCells turns the bounds of the cover and a step number into cells, and
 * the sequences run through those steps with one wait of _speed for each. The fixture sets that
 * wait to 0.1 seconds, so advancing the clock by 0.1 * n lets about n steps run. Events such as
 * OnNight, OnNewDay and Reset start the sequences on the shared cover map, and the camp cells stay
 * clear unless a full cover is asked for.
 */
#include "WorldFixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using engine::BoundsInt;
using engine::Vector3Int;

TEST(NightControlSteps, StepsDrawEightArmsFromTheCorners) {
    // x from -10 to 9, y from -12 to 11.
    const BoundsInt b{{-10, -12, 0}, {20, 24, 1}};
    // The exclusive maxima are -10 + 20 = 10 and -12 + 24 = 12, and the larger one is the number
    // of steps.
    EXPECT_EQ(NightControl::Counter(b), 12);
    // In step 1 each arm is one cell long, and the two arms of a corner meet in that cell, so
    // every corner appears twice.
    EXPECT_EQ(
        NightControl::StepCells(b, 1),
        (std::vector<Vector3Int>{
            {9, 11, 0}, {9, 11, 0}, {-9, -11, 0}, {-9, -11, 0}, {-9, 11, 0}, {-9, 11, 0}, {9, -11, 0}, {9, -11, 0}}));
    EXPECT_TRUE(NightControl::StepCells(b, 0).empty());
    // Step 3: the arm of the top right corner runs from x 7 to 9 on row 9.
    auto s3 = NightControl::StepCells(b, 3);
    // Step i gives 8 * i entries: eight arms of three cells each here. They are listed in groups
    // of eight, one cell per arm, so indices 0, 8 and 16 follow the same arm.
    ASSERT_EQ(s3.size(), 24u);
    EXPECT_EQ(s3[0], Vector3Int(7, 9, 0));
    EXPECT_EQ(s3[8], Vector3Int(8, 9, 0));
    EXPECT_EQ(s3[16], Vector3Int(9, 9, 0));
    // Column minX and row minY are never reached; maxX - 1 and maxY - 1 are.
    int minX = 99, minY = 99, maxX = -99, maxY = -99;
    for (int i = 1; i <= NightControl::Counter(b); ++i)
        for (auto c : NightControl::StepCells(b, i)) {
            minX = std::min(minX, c.x), minY = std::min(minY, c.y);
            maxX = std::max(maxX, c.x), maxY = std::max(maxY, c.y);
        }
    // The lowest column reached is xMin + 1 = -9, and the lowest row yMin + 1 = -11.
    EXPECT_EQ(minX, -9);
    EXPECT_EQ(minY, -11);
    EXPECT_EQ(maxX, 9);
    EXPECT_EQ(maxY, 11);
    // Negative minima: the counter is the larger exclusive maximum, not a size.
    EXPECT_EQ(NightControl::Counter(BoundsInt{{-30, -5, 0}, {32, 10, 1}}), 5);
}

// Reaches the sequences with any argument.
class NightProbe : public NightControl {
public:
    using NightControl::CoverSequence;
    using NightControl::UncoverSequence;
};

class NightCoverTest : public WorldTest {
protected:
    // A second control on the same cover map, through which a test can start a sequence with a
    // limit of its choice. It gets its cover, speed and gm by hand.
    NightProbe* probe = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        LinkBoard(10);
        night->Initialize();
        night->_speed = 0.1f;
        probe = scene.CreateObject("Probe")->AddComponent<NightProbe>();
        probe->_cover = coverMap;
        probe->_speed = 0.1f;
        probe->gm = gm;
    }
    // The cells of the level, every one covered?
    int CoveredLevelCells() const {
        int n = 0;
        // Counts inside the level bounds and leaves out the margin, part of which the steps do not
        // reach.
        const BoundsInt b = WorldLayout::kLevelBounds;
        for (int x = b.xMin(); x < b.xMax(); ++x)
            for (int y = b.yMin(); y < b.yMax(); ++y) n += coverMap->HasTile({x, y, 0}) ? 1 : 0;
        return n;
    }
    static constexpr int kLevelCells = 13 * 19;
};

TEST_F(NightCoverTest, TheCoverSpansTheLevelWithAMarginAndStartsClear) {
    // The cover holds no tiles and still reports its full extent. The steps are computed from
    // these bounds, so a cover that shrank with its tiles would no longer be filled.
    EXPECT_EQ(coverMap->cellBounds(), WorldLayout::kCoverBounds);
    EXPECT_EQ(coverMap->tileCount(), 0u);
    const BoundsInt level = WorldLayout::kLevelBounds, cover = WorldLayout::kCoverBounds;
    // The margin of one cell makes up for the column and row that the steps leave out: the first
    // column reached, xMin + 1 of the cover, is the first column of the level.
    EXPECT_EQ(cover.xMin(), level.xMin() - 1);
    EXPECT_EQ(cover.yMin(), level.yMin() - 1);
    EXPECT_EQ(cover.xMax(), level.xMax() + 1);
    EXPECT_EQ(cover.yMax(), level.yMax() + 1);
}

TEST_F(NightCoverTest, NightClosesInStepByStepAroundTheCamp) {
    const int counter = NightControl::Counter(coverMap->cellBounds());
    events->OnNight.Invoke();
    EXPECT_EQ(coverMap->tileCount(), 0u);  // the first cells come after the first wait
    Advance(0.15f);
    // Step 1 lists 8 entries but just 4 different cells.
    EXPECT_EQ(coverMap->tileCount(), 4u);  // the four corners, each set twice
    Advance(0.1f * counter);
    const auto camp = GroundControl::GetNeighbours({0, 0, 0}, 1);
    for (auto c : camp) EXPECT_FALSE(coverMap->HasTile(c));
    // The level has 13 * 19 = 247 cells and the camp of level 1 has 7, which leaves 240 covered.
    EXPECT_EQ(CoveredLevelCells(), kLevelCells - static_cast<int>(camp.size()));
    EXPECT_EQ(coverMap->GetTile({5, 5, 0}), night->_nightTile);
}

TEST_F(NightCoverTest, FullCoverLeavesNothingClearAndANewDayOpensEverything) {
    night->FullCover();
    Advance(0.1f * 13);
    EXPECT_EQ(CoveredLevelCells(), kLevelCells);
    events->OnNewDay.Invoke();
    Advance(0.1f * 13);
    EXPECT_EQ(CoveredLevelCells(), 0);
    // Cover again: the bounds kept their extent.
    events->EndGameEvent.Invoke();
    Advance(0.1f * 13);
    EXPECT_EQ(CoveredLevelCells(), kLevelCells);
}

TEST_F(NightCoverTest, TheMarginColumnAndRowAreNeverTouched) {
    const BoundsInt b = coverMap->cellBounds();
    // These two tiles act as markers in the unreached column and row. They differ from what a
    // cover would place, so being overwritten would show as clearly as being cleared.
    coverMap->SetTile({b.xMin(), 0, 0}, night->_eveningTile);
    coverMap->SetTile({0, b.yMin(), 0}, night->_eveningTile);
    night->FullCover();
    Advance(0.1f * 13);
    night->DayTurn();
    Advance(0.1f * 13);
    // Exactly the two markers remain, so the rest of the cover, including the margin on the far
    // sides, has been cleared.
    EXPECT_EQ(coverMap->tileCount(), 2u);
    EXPECT_EQ(coverMap->GetTile({b.xMin(), 0, 0}), night->_eveningTile);
    EXPECT_EQ(coverMap->GetTile({0, b.yMin(), 0}), night->_eveningTile);
}

TEST_F(NightCoverTest, UncoverLimitsDecideHowManyStepsRun) {
    const BoundsInt b = coverMap->cellBounds();
    const int counter = NightControl::Counter(b);
    struct Case {
        int limit;
        int stepsCleared;  // from the outermost step inward
    };
    // Limit -1 runs every step down to 0, which clears nothing but still waits.
    const Case cases[] = {{0, 1}, {2, 3}, {-1, counter + 1}, {-2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // The row before has removed cells, so the level is covered again and given two waits more
        // than it has steps.
        night->FullCover();
        Advance(0.1f * (counter + 2));
        ASSERT_EQ(CoveredLevelCells(), kLevelCells);
        std::size_t before = coverMap->tileCount();
        auto id = probe->StartSequence(probe->UncoverSequence(c.limit));
        // One wait per step run; none when the limit ends the sequence at once.
        if (c.stepsCleared > 0) {
            // Stops in the middle of the last wait: with 3 steps this is 0.25 seconds, when the
            // sequence must still run, and 0.1 seconds later it must have ended.
            Advance(0.1f * c.stepsCleared - 0.05f);
            EXPECT_TRUE(probe->IsSequenceRunning(id));
        }
        Advance(0.1f);
        EXPECT_FALSE(probe->IsSequenceRunning(id));
        std::set<Vector3Int> cleared;
        // Step 0 has no cells, so the count stops at 1 even for limit -1. The set removes the
        // cells that a step lists twice.
        for (int i = counter; i > counter - c.stepsCleared && i >= 1; --i)
            for (auto cell : NightControl::StepCells(b, i)) cleared.insert(cell);
        for (auto cell : cleared) EXPECT_FALSE(coverMap->HasTile(cell));
        if (c.stepsCleared == 0) {
            EXPECT_EQ(coverMap->tileCount(), before);
        }
    }
}

TEST_F(NightCoverTest, EveningIsSkippedInTheTutorialAndResetUsesFog) {
    gm->isFirstRun = true;
    events->OnEvening.Invoke();
    Advance(0.1f * 14);
    EXPECT_EQ(coverMap->tileCount(), 0u);
    events->Reset.Invoke();
    Advance(0.1f * 14);
    EXPECT_EQ(coverMap->GetTile({4, 6, 0}), night->_foqOfWareTile);
    gm->isFirstRun = false;
    // Clears the fog first, so the evening tiles that follow land on an open map.
    night->DayTurn();
    Advance(0.1f * 14);
    events->OnEvening.Invoke();
    Advance(0.1f * 14);
    EXPECT_EQ(coverMap->GetTile({4, 6, 0}), night->_eveningTile);
    // There is no clearing before this one: the reset has to replace the evening tiles that
    // already lie there.
    events->Reset.Invoke();
    Advance(0.1f * 14);
    EXPECT_EQ(coverMap->GetTile({4, 6, 0}), night->_nightTile);
}

TEST_F(NightCoverTest, OpenAreaClearsOneCellPerFrameFromTheLowestRow) {
    night->FullCover();
    Advance(0.1f * 14);
    const auto area = GroundControl::GetNeighbours({0, 0, 0}, 3);
    // The origin and three rings make 1 + 6 + 12 + 18 = 37 cells.
    ASSERT_EQ(area.size(), 37u);
    night->OpenArea(3);
    EXPECT_FALSE(coverMap->HasTile(area[0]));  // at once
    EXPECT_EQ(area[0].y, -3);
    EXPECT_TRUE(coverMap->HasTile(area[1]));
    // Looking at the next cell as well proves the pace: each frame clears one cell and no more, so
    // the area takes 36 frames after the call.
    for (std::size_t i = 1; i < area.size(); ++i) {
        scene.Step(1.0f / 60.0f);
        EXPECT_FALSE(coverMap->HasTile(area[i])) << i;
        if (i + 1 < area.size()) {
            EXPECT_TRUE(coverMap->HasTile(area[i + 1])) << i;
        }
    }
    // Row 4 lies outside the three rings, so this cell stays covered once the sequence has
    // finished.
    EXPECT_TRUE(coverMap->HasTile({0, 4, 0}));
}

TEST_F(NightCoverTest, TheCampLevelKeepsItsRingsClear) {
    LinkCamp(2);
    const auto ring2 = ground->GetAreaVector3IntList(2);
    // Level 2 keeps the origin and two rings clear, 1 + 6 + 12 = 19 cells, so 247 - 19 = 228 cells
    // of the level end up covered.
    ASSERT_EQ(ring2.size(), 19u);
    events->OnNight.Invoke();
    Advance(0.1f * 14);
    for (auto c : ring2) EXPECT_FALSE(coverMap->HasTile(c));
    EXPECT_EQ(CoveredLevelCells(), kLevelCells - 19);
}

}  // namespace
