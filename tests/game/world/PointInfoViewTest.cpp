// Where the point panel's card is drawn: above the cell where there is room, slid in from the
// screen's sides, under the cell when the top bar or the trip panel would hide it.
#include <gtest/gtest.h>

#include "game/world/PointInfoView.h"

namespace {

TEST(PointInfoView, TheCardStaysInsideTheFreePartOfTheScreen) {
    const engine::RectF safe{16, 262, 1048, 1388};  // x 16..1064, y 262..1650
    const engine::Vector2 size{156, 100};
    struct Case {
        const char* name;
        engine::Vector2 above, below;
        float x, y;
    };
    const Case cases[] = {
        {"room above", {540, 700}, {540, 940}, 462, 650},
        {"at the right edge", {1040, 700}, {1040, 940}, 908, 650},
        {"at the left edge", {30, 700}, {30, 940}, 16, 650},
        {"under the top bar", {540, 250}, {540, 490}, 462, 440},
        {"under the top bar in a corner", {1070, 250}, {1070, 490}, 908, 440},
        {"over the buttons", {540, 1640}, {540, 1880}, 462, 1550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectF card = PointInfoView::PlaceCard(c.above, c.below, size, safe);
        EXPECT_FLOAT_EQ(card.x, c.x);
        EXPECT_FLOAT_EQ(card.y, c.y);
        EXPECT_FLOAT_EQ(card.w, size.x);
        EXPECT_FLOAT_EQ(card.h, size.y);
    }
}

}  // namespace
