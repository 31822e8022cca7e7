/*
 * Checks the popup that rewards a finished tutorial: its sound, its amount, its turning coin, and
 * a claim that pays once and leads to the menu. Both tests open a screen, add the popup to it and
 * run one frame before looking at anything.
 */
#include "support/ui/ScreenFixture.hpp"

#include "ui/CongratulationPopup.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace {

class CongratulationPopupTest : public ScreenFixture {
protected:
    CongratulationPopup* congratulate() {
        openScreen();
        // The RefPtr holds the popup until the screen has it; the plain pointer returned below
        // depends on the screen keeping it.
        engine::RefPtr<CongratulationPopup> made = CongratulationPopup::create();
        if (!made) return nullptr;
        screen->addPopup(made);
        tick();
        return made.get();
    }
};

TEST_F(CongratulationPopupTest, ShowsTheRewardWithASpinningCoin) {
    CongratulationPopup* popup = congratulate();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(played("Sounds/level_success.mp3"), 1);
    auto* value = engine::layout::find<engine::Label>(popup, "coin-value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "200");
    engine::Node* holder = engine::layout::find(popup, "coin");
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* coin = static_cast<engine::Sprite*>(holder->getChildren()[0].get());
    // The frame now showing is kept, so that a different one 0.1 seconds later proves the coin is
    // turning.
    engine::SpriteFrame* first = coin->getSpriteFrame();
    wait(0.1f);
    EXPECT_NE(coin->getSpriteFrame(), first);
    wait(23 * 0.05f);  // the spin goes on round after round
    EXPECT_EQ(coin->getNumberOfRunningActions(), 1u);

    engine::Rect box = popup->getCanvas()->getBoundingBox();
    // 360 and 640 are the centre of a 720 by 1280 view.
    EXPECT_NEAR(box.getMidX(), 360.0f, 0.01f);
    EXPECT_NEAR(box.getMidY(), 640.0f, 0.01f);
}

TEST_F(CongratulationPopupTest, ClaimPaysOnceAndGoesToTheMenu) {
    CongratulationPopup* popup = congratulate();
    ASSERT_NE(popup, nullptr);
    // The point is worked out once, before the first tap, so the second tap lands on the same spot
    // whatever has become of the button.
    engine::Vec2 claim = worldCentre(popup->getClaimButton());
    tap(claim);
    tap(claim);
    // The balance was 200 before the claim; a second payment would make it 600.
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(count({"earn_virtual_currency", "done tutorial", "coins", 200}), 1);
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 1);
    tick();
    EXPECT_EQ(runningScene(), "MenuScene");
}

} // namespace
