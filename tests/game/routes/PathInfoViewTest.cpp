#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/TextRenderer.h"
#include "game/routes/PathInfoView.h"

namespace {

// A duration marker's tag holds its hours with the room a single digit has on both sides, whole hours as well as the
// decimals a faster hero's legs give; short texts keep the usual tag, so markers look alike.
TEST(PathInfoView, TheTagHoldsItsHours) {
    if (!engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font to measure with";
    const float k = 66;  // canvas pixels per world unit, as on a level's board
    const engine::Vector2 centre{300, 500};
    const engine::RectF usual = PathInfoView::Tag(centre, k, PathInfoView::Shown("3"));
    EXPECT_FLOAT_EQ(usual.w, 0.72f * k);
    EXPECT_FLOAT_EQ(usual.h, 0.4f * k);
    const std::vector<std::string> hours = {"3", "12", "2.7", "5.6", "0.45", "12.35"};
    for (const std::string& h : hours) {
        SCOPED_TRACE(h);
        const std::string shown = PathInfoView::Shown(h);
        const engine::RectF tag = PathInfoView::Tag(centre, k, shown);
        const float textWidth = engine::TextRenderer::Shared().Measure(shown, PathInfoView::Style(k)).x;
        EXPECT_GE(tag.w - textWidth, 0.3f * k) << "text " << textWidth << " in a tag of " << tag.w;
        EXPECT_FLOAT_EQ(tag.x + tag.w / 2, centre.x);
        EXPECT_FLOAT_EQ(tag.y + tag.h / 2, centre.y);
        EXPECT_GE(tag.w, usual.w);
    }
}

}  // namespace
