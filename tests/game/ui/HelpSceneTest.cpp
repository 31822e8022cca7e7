// The help screen: the how-to-play picture and the rules button on every shape, going back.
#include "support/ui/SettingsFixture.hpp"

#include "ui/GameUi.hpp"
#include "ui/HundredBallsRulePopup.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/scene/LayerColor.hpp"
#include "engine/ui/CheckBox.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace {

class HelpSceneTest : public SettingsFixture {
protected:
    /// The help screen alone on a screen of `visible` points, running.
    HelpScene* openHelp(engine::Size visible) {
        engine::Director::getInstance()->setVisibleSize(visible);
        launch()->checkIphoneX();
        engine::RefPtr<HelpScene> made = HelpScene::createScene();
        if (!made) return nullptr;
        engine::Director::getInstance()->runWithScene(made);
        tick();
        return made.get();
    }
    /// The lower and upper edges of `node` on the screen, points.
    static std::pair<float, float> verticalEdges(const engine::Node* node) {
        return {node->convertToWorldSpace({}).y, node->convertToWorldSpace({0.0f, node->getContentSize().height}).y};
    }
};

struct Shape {
    const char* name;
    engine::Size size;
    float share; // of the width scale, the picture's scale when the button fits below it
    bool shrunk; // the picture is drawn smaller, so that the rules button fits
};

class HelpLayoutTest : public HelpSceneTest, public testing::WithParamInterface<Shape> {};

// The picture hangs below the title bar at its share of the width scale (smaller only when the
// rules button would not fit); the button's centre is 160 × s below the picture's drawn bottom and
// the whole button is on the screen.
TEST_P(HelpLayoutTest, ThePictureAndTheWholeRulesButtonFitTheScreen) {
    const Shape& shape = GetParam();
    HelpScene* help = openHelp(shape.size);
    ASSERT_TRUE(help);
    float s = shape.size.width / 1280.0f;
    EXPECT_FLOAT_EQ(help->getContentScale(), s);
    EXPECT_FLOAT_EQ(HelpScene::pictureShare(shape.size.height / shape.size.width), shape.share);

    engine::Sprite* picture = help->getPicture();
    engine::ui::Button* rules = help->getRulesButton();
    if (shape.shrunk) {
        EXPECT_LT(picture->getScaleY(), shape.share * s);
        EXPECT_GT(picture->getScaleY(), 0.9f * shape.share * s) << "only as much smaller as needed";
    } else {
        EXPECT_FLOAT_EQ(picture->getScaleY(), shape.share * s);
    }
    auto [pictureBottom, pictureTop] = verticalEdges(picture);
    // 0.7 back-button heights below the title bar, as the back button hangs from the top.
    engine::Node* back = help->getChildByName("back-button");
    float backHeight = back->getContentSize().height * s;
    EXPECT_NEAR(pictureTop, verticalEdges(help->getChildByName("title-bar")).first - 0.7f * backHeight, 0.5f);
    EXPECT_NEAR(rules->convertToWorldSpace({0.0f, rules->getContentSize().height / 2.0f}).y,
                pictureBottom - HelpScene::RULES_GAP * s, 0.5f);
    auto [rulesBottom, rulesTop] = verticalEdges(rules);
    EXPECT_GE(rulesBottom, 0.0f);
    EXPECT_LE(rulesTop, pictureBottom);
    EXPECT_NEAR(rules->convertToWorldSpace({rules->getContentSize().width / 2.0f, 0.0f}).x, shape.size.width / 2.0f, 0.5f);
    EXPECT_EQ(rules->getColor(), engine::Color3B::YELLOW);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HelpLayoutTest,
                         testing::Values(Shape{"Ratio1_4", {800.0f, 1120.0f}, 0.8f, true},
                                         Shape{"Ratio1_5", {800.0f, 1200.0f}, 0.9f, true},
                                         Shape{"Phone16x9", {720.0f, 1280.0f}, 1.0f, false},
                                         Shape{"TallPhone", {720.0f, 1555.0f}, 1.0f, false}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(HelpSceneTest, TheHeaderAndBackgroundHangFromTheTop) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "16:9");
        engine::Size size(720.0f, tall ? 1555.0f : 1280.0f);
        HelpScene* help = openHelp(size);
        ASSERT_TRUE(help);
        EXPECT_EQ(help->getName(), HelpScene::SCENE_NAME);
        EXPECT_TRUE(logged("screen\tInfo Scene"));
        float s = help->getContentScale();
        engine::Node* back = help->getChildByName("back-button");
        ASSERT_TRUE(back);
        float backWidth = back->getContentSize().width * s;
        float backHeight = back->getContentSize().height * s;
        engine::Vec2 expected(0.45f * backWidth + (tall ? 60.0f : 0.0f),
                              size.height - 0.7f * backHeight - (tall ? 10.0f : 0.0f));
        EXPECT_NEAR(back->getPositionX(), expected.x, 0.01f);
        EXPECT_NEAR(back->getPositionY(), expected.y, 0.01f);
        auto [barBottom, barTop] = verticalEdges(help->getChildByName("title-bar"));
        EXPECT_NEAR(barTop, size.height, 0.01f);
        EXPECT_NEAR(barTop - barBottom, 1.8f * backHeight + (tall ? 100.0f : 0.0f), 0.01f);

        auto* filler = dynamic_cast<engine::LayerColor*>(help->getChildByName("tall-filler"));
        ASSERT_EQ(filler != nullptr, tall);
        if (filler) {
            EXPECT_EQ(filler->getColor(), engine::Color3B(172, 71, 213));
            EXPECT_NEAR(filler->getContentSize().width, size.width, 0.5f);
            EXPECT_GT(filler->getContentSize().height, 1.0f);
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(HelpSceneTest, BackReturnsToTheSettingsOnceAndTheBackKeyClosesAnOpenPopupFirst) {
    ASSERT_TRUE(openSettings());
    // Two taps before the next frame push one help screen.
    engine::Vec2 howTo = centreOf(shown("how-to-play-button"));
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < 2; ++i) {
        events->dispatchTouchBegan(0, howTo);
        events->dispatchTouchEnded(0, howTo);
    }
    tick();
    ASSERT_TRUE(help());
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 3u);

    engine::RefPtr<NotEnoughtPopup> popup = NotEnoughtPopup::create("a popup", false, nullptr);
    ASSERT_TRUE(popup);
    help()->addChild(popup, HelpScene::RULES_Z);
    pressBack();
    tick();
    EXPECT_FALSE(popup->getParent());
    ASSERT_TRUE(help()) << "the back key closed the popup only";

    // The button and the key in one frame: back once, to the settings screen.
    engine::Vec2 back = centreOf(shown("back-button"));
    events->dispatchTouchBegan(0, back);
    events->dispatchTouchEnded(0, back);
    pressBack();
    tick(TRANSITION_FRAMES);
    EXPECT_TRUE(settings());
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
}

// The rules open over the help screen with their close button, their box showing the preference;
// the close button, or the back key, closes them and leaves the help screen.
TEST_F(HelpSceneTest, TheRulesOpenWithTheirCloseButtonAndCloseByItOrTheBackKey) {
    launch()->enableShowRule(false);
    HelpScene* help = openHelp(PHONE);
    ASSERT_TRUE(help);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        audio().clearPlayedEffects();
        tap(centreOf(help->getRulesButton()));
        EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
        auto* rules = dynamic_cast<HundredBallsRulePopup*>(help->getChildByName(HundredBallsRulePopup::NAME));
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->getLocalZOrder(), HelpScene::RULES_Z);
        ASSERT_TRUE(rules->getCloseButton());
        EXPECT_TRUE(rules->getDontShowBox()->isSelected());
        if (byKey) {
            pressBack();
        } else {
            tap(centreOf(rules->getCloseButton()));
        }
        tick();
        EXPECT_FALSE(help->getChildByName(HundredBallsRulePopup::NAME));
        EXPECT_EQ(running(), help);
    }
}

} // namespace
