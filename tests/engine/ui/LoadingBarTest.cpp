/*
 * Checks that a loading bar passes its percentage and direction on to the progress timer that
 * draws it. The timer's midpoint marks the edge from which the picture is revealed.
 */
#include "engine/scene/ProgressTimer.hpp"
#include "engine/ui/LoadingBar.hpp"
#include "support/UiFixture.hpp"

using engine::ProgressTimer;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::LoadingBar;

namespace {

class LoadingBarTest : public UiFixture {};

TEST_F(LoadingBarTest, ShowsAShareOfItsPictureFromTheChosenEdge) {
    RefPtr<LoadingBar> bar = LoadingBar::create("pictures/bar.png", LoadingBar::TextureType::FILE, 40);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    ProgressTimer* shown = bar->getRenderer();
    EXPECT_EQ(shown->getType(), ProgressTimer::Type::BAR);
    EXPECT_FLOAT_EQ(shown->getPercentage(), 40.0f);
    EXPECT_EQ(shown->getMidpoint(), Vec2(0, 0.5f));
    // The timer is centred in the 200 × 20 bar.
    EXPECT_EQ(shown->getPosition(), Vec2(100, 10));

    bar->setDirection(LoadingBar::Direction::RIGHT);
    // Turning the direction moves only the starting edge to x = 1; the share shown stays at 40.
    EXPECT_EQ(shown->getMidpoint(), Vec2(1, 0.5f));
    EXPECT_FLOAT_EQ(shown->getPercentage(), 40.0f);
}

TEST_F(LoadingBarTest, PercentIsKeptWithinZeroToHundred) {
    RefPtr<LoadingBar> bar = LoadingBar::create("pictures/bar.png");
    // Values outside the range are limited to its nearer end, and the timer must receive the
    // limited value as well.
    for (auto [asked, kept] : {std::pair{-5.0f, 0.0f}, {55.5f, 55.5f}, {140.0f, 100.0f}}) {
        bar->setPercent(asked);
        EXPECT_FLOAT_EQ(bar->getPercent(), kept);
        EXPECT_FLOAT_EQ(bar->getRenderer()->getPercentage(), kept);
    }
}

TEST_F(LoadingBarTest, MissingPictureGivesNull) { EXPECT_FALSE(LoadingBar::create("pictures/absent.png")); }

} // namespace
