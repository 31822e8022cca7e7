// The power-up panel on the Classic board: where it shows, how its toggle folds and unfolds it,
// the setting that keeps it folded, and its help.

#include "support/classic/ClassicFixture.hpp"

#include "powerups/PowerUpEffects.hpp"
#include "powerups/PowerUpHelpPopup.hpp"
#include "powerups/PowerUps.hpp"

#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

namespace {

class ClassicPowerUpPanelTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        ASSERT_TRUE(createQuietBoard(6, 1000));
    }

    PowerUps* panel() const { return board->getPowerUps()->getPanel(); }

    static void tapAt(const engine::Node& node) {
        engine::Vec2 at = testing_support::screenCentreOf(node);
        dispatcher()->dispatchTouchBegan(1, at);
        dispatcher()->dispatchTouchEnded(1, at);
    }
    void toggle() { tapAt(*panel()->getToggleButton()); }

    /// True when every folding button stands open (`open`) or folded behind the toggle.
    bool allAt(bool open) const {
        std::vector<std::pair<engine::Node*, engine::Vec2>> places{{panel()->getHelpButton(), PowerUps::HELP_POSITION}};
        for (const PowerUpInfo& info : PowerUpInfo::all()) places.emplace_back(panel()->getButton(info.kind), info.openPosition);
        for (auto [button, openPlace] : places) {
            engine::Vec2 want = open ? openPlace : PowerUps::TOGGLE_POSITION;
            if (button->getPosition().distance(want) > 0.01f || button->getOpacity() != (open ? 255 : 0)) return false;
        }
        return true;
    }
};

TEST_F(ClassicPowerUpPanelTest, ShowsWhileAimingFoldsOnAimAndHidesForTheVolley) {
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
    EXPECT_TRUE(allAt(true));
    // Its top-right corner is the board's.
    engine::Vec2 corner = panel()->convertToWorldSpace(engine::Vec2(PowerUps::SIZE.width, PowerUps::SIZE.height));
    EXPECT_LT(corner.distance(board->convertToWorldSpace(engine::Vec2(1280.0f, 1720.0f))), 0.01f);

    touchDown(aimPoint(60.0f));
    tick();
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSING);
    touchUp(aimPoint(60.0f));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
}

TEST_F(ClassicPowerUpPanelTest, TheToggleIsIgnoredMidAnimationAndTwoPressesAfterReopen) {
    toggle();
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSING);
    tick(6);
    toggle();
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSING);
    tick(30);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
    EXPECT_TRUE(allAt(false));

    toggle();
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPENING);
    tick(30);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
    EXPECT_TRUE(allAt(true));
    toggle();
    tick(30);
    toggle();
    tick(30);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
    EXPECT_TRUE(allAt(true));
}

TEST_F(ClassicPowerUpPanelTest, OpenAndCloseStopAFoldUnderWay) {
    toggle();
    tick(3);
    panel()->Open();
    tick(60);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
    EXPECT_TRUE(allAt(true));
    // The panel counts as folded once the help button is in, while the quake is still on its
    // way: unfolding it then stops that last fold, which would end with the quake folded.
    toggle();
    tick(16);
    ASSERT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
    toggle();
    tick(40);
    EXPECT_TRUE(allAt(true));
    panel()->PlayClose();
    tick(2);
    panel()->Close();
    tick(60);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
    EXPECT_TRUE(allAt(false));
}

TEST_F(ClassicPowerUpPanelTest, WithTheSettingOffEachTurnStartsFoldedAndTheToggleOpensIt) {
    GameParams::getInstance()->setShowPowerUpsEnable(false);
    ASSERT_TRUE(playTurn(60.0f));
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
    EXPECT_TRUE(allAt(false));
    toggle();
    tick(30);
    EXPECT_EQ(panel()->getPanelState(), PowerUps::OPEN);
    ASSERT_TRUE(playTurn(60.0f));
    EXPECT_EQ(panel()->getPanelState(), PowerUps::CLOSED);
}

TEST_F(ClassicPowerUpPanelTest, ButtonsActOnlyWhileTheyStandOpen) {
    // Folding has started, the eraser has not moved yet: a press on it does nothing.
    toggle();
    tapAt(*panel()->getButton(PowerUpKind::ERASER));
    tapAt(*panel()->getHelpButton());
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_EQ(storeInt("pue"), 2);
    EXPECT_EQ(screen->getChildByName(PowerUpHelpPopup::NAME), nullptr);
}

TEST_F(ClassicPowerUpPanelTest, HelpShowsEveryPowerUpWithItsPriceAndCloses) {
    tapAt(*panel()->getHelpButton());
    auto* help = dynamic_cast<PowerUpHelpPopup*>(screen->getChildByName(PowerUpHelpPopup::NAME));
    ASSERT_NE(help, nullptr);
    for (const PowerUpInfo& info : PowerUpInfo::all()) {
        auto* price = dynamic_cast<engine::Label*>(help->findChildByName(std::string(info.stateName) + "-price"));
        ASSERT_NE(price, nullptr) << info.stateName;
        EXPECT_EQ(price->getString(), std::to_string(info.price));
    }
    // It takes the touches: the board does not aim under it.
    touchDown(aimPoint(60.0f));
    touchUp(aimPoint(60.0f));
    EXPECT_EQ(board->getState(), AIMING);
    tick();
    tapAt(*help->getCloseButton());
    tick();
    EXPECT_EQ(screen->getChildByName(PowerUpHelpPopup::NAME), nullptr);
}

} // namespace
