/*
 * Drives a button with simulated touches and checks its clicks, reported phases, shown picture,
 * zoom and title. The fixture puts one button into a scene and connects callbacks that count
 * clicks and record phase names, and the tests compare both after each gesture. Touch points are
 * given in scene coordinates. Changes that are animated need ticks before they can be measured,
 * and drawn sizes are taken from recorded vertices rather than from the button's own size.
 */
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "support/UiFixture.hpp"
#include "support/RecordingRenderer.hpp"

#include <string>
#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// Turns a phase into the short text the tests compare. The switch has no default, so compilers can
// warn when an enumerator is not handled; the final return covers values outside the enumeration.
const char* phaseName(Widget::TouchEventType type) {
    switch (type) {
    case Widget::TouchEventType::BEGAN: return "began";
    case Widget::TouchEventType::MOVED: return "moved";
    case Widget::TouchEventType::ENDED: return "ended";
    case Widget::TouchEventType::CANCELED: return "canceled";
    }
    return "?";
}

// A 100 × 40 button centred at (200, 300): it covers x 150..250, y 280..320.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = Button::create("pictures/button.png", "pictures/button_pressed.png", "pictures/button_disabled.png");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // button without checking it again.
        ASSERT_TRUE(button);
        button->setPosition(200, 300);
        button->setClickCallback([this](Widget* sender) {
            // The comparison runs at each click, so every test using this callback also checks the
            // sender.
            EXPECT_EQ(sender, button.get());
            ++clicks;
        });
        button->setTouchCallback([this](Widget*, Widget::TouchEventType type) { phases.push_back(phaseName(type)); });
        scene->addChild(button);
    }

    // The fixture and the scene each hold a reference, so the button outlives being taken out of
    // the scene.
    RefPtr<Button> button;
    int clicks = 0;
    std::vector<std::string> phases;
};

TEST_F(ButtonTest, TakesItsSizeFromTheNormalPicture) {
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(Button::create("pictures/absent.png"));
    EXPECT_FALSE(Button::create("pictures/button.png", "pictures/absent.png"));
    // A failed load returns false and keeps the old picture, so the size stays 100 × 40.
    EXPECT_FALSE(button->loadTextureNormal("pictures/absent.png"));
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
}

TEST_F(ButtonTest, ClicksOnlyWhenTheFingerIsLiftedInside) {
    struct Case {
        const char* name;
        // The first point is the press, the last the lift, and those between are moves. (250, 320)
        // is the button's very corner and counts as inside. A press at (100, 300) misses the
        // button, so lifting inside it later reports nothing.
        std::vector<Vec2> path; // down, moves..., up
        int clicks;
        std::vector<std::string> phases;
    };
    const std::vector<Case> cases = {
        {"tap inside", {{200, 300}, {200, 300}}, 1, {"began", "ended"}},
        {"lifted on the edge", {{160, 290}, {250, 320}}, 1, {"began", "ended"}},
        {"lifted outside", {{200, 300}, {200, 400}}, 0, {"began", "canceled"}},
        {"moved out and back", {{200, 300}, {400, 300}, {210, 305}}, 1, {"began", "moved", "ended"}},
        {"moved out and lifted", {{200, 300}, {210, 300}, {400, 300}}, 0, {"began", "moved", "canceled"}},
        {"down outside", {{100, 300}, {200, 300}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records belong to the fixture and would otherwise carry over from the previous
        // case.
        clicks = 0;
        phases.clear();
        down(c.path.front());
        // Writing i + 1 < size keeps the last point for the lift, so a path of two points makes no
        // moves.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(phases, c.phases);
        // However the gesture ended, the button must not stay in its pressed look.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, ReportsWhereTheTouchStartedMovedAndEnded) {
    down(Vec2(170, 290));
    move(Vec2(190, 300));
    up(Vec2(240, 310));
    // The positions are kept in scene coordinates: relative to the button, whose lower left corner
    // is (150, 280), the press would read (20, 10).
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(170, 290));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(190, 300));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(240, 310));
}

TEST_F(ButtonTest, ShowsThePressedPictureWhileHeldAndTheDisabledOneWhileDisabled) {
    EXPECT_EQ(button->getShownRenderer(), button->getNormalRenderer());
    down(Vec2(200, 300));
    EXPECT_EQ(button->getShownRenderer(), button->getPressedRenderer());
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    // Sliding off the button brings back the normal picture even though the finger is still down.
    move(Vec2(400, 300));
    EXPECT_EQ(button->getShownRenderer(), button->getNormalRenderer());
    // The touch is ended first, so the next checks depend on the enabled state alone.
    up(Vec2(400, 300));

    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getDisabledRenderer());
    EXPECT_TRUE(button->getDisabledRenderer()->isVisible());
    button->setEnabled(true);
    // Brightness is separate from being enabled: a dimmed button shows the disabled picture
    // although it is enabled.
    button->setBright(false);
    EXPECT_EQ(button->getShownRenderer(), button->getDisabledRenderer());

    // Without a disabled picture of its own, a disabled button falls back to the normal one and
    // does not vanish.
    RefPtr<Button> plain = Button::create("pictures/button.png");
    plain->setEnabled(false);
    EXPECT_EQ(plain->getShownRenderer(), plain->getNormalRenderer());
    EXPECT_TRUE(plain->getNormalRenderer()->isVisible());
}

TEST_F(ButtonTest, DisabledButtonLetsTouchesThroughAndNeverClicks) {
    int behind = 0;
    RefPtr<engine::Layer> layer = engine::Layer::create();
    // With z = -1 the layer lies behind the button and is offered a touch only if the button lets
    // it pass.
    scene->addChild(layer, -1);
    auto listener = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, so the layer claims it.
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) { return ++behind, true; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer.get());

    button->setEnabled(false);
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(behind, 1);

    button->setEnabled(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind, 1) << "an enabled button swallows the touch";

    down(Vec2(200, 300));
    // The state changes between press and lift, so the click must depend on the button being
    // enabled at the lift and not only at the press.
    button->setEnabled(false);
    up(Vec2(200, 300));
    EXPECT_EQ(clicks, 1) << "disabled while held: no click";
}

TEST_F(ButtonTest, HiddenOrTouchDisabledButtonTakesNoTouch) {
    button->setVisible(false);
    tap(Vec2(200, 300));
    // The button is shown again first, so that the second tap can be refused only because touch is
    // disabled.
    button->setVisible(true);
    button->setTouchEnabled(false);
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 0);
    button->setTouchEnabled(true);
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HitTestFollowsScaleAndParentTransform) {
    RefPtr<engine::Node> holder = engine::Node::create();
    // The holder maps x to 100 + 2x and y to 2y, so the button's 150..250 becomes 400..600 and its
    // 280..320 becomes 560..640.
    holder->setPosition(100, 0);
    holder->setScale(2.0f);
    // Taking the button out without cleanup lets it be added elsewhere and still respond; the
    // fixture's reference keeps it alive in between.
    button->removeFromParentAndCleanup(false);
    holder->addChild(button);
    scene->addChild(holder);
    // In the scene the button now covers x 400..600, y 560..640.
    tap(Vec2(200, 300));
    EXPECT_EQ(clicks, 0);
    tap(Vec2(590, 630));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedZoomGrowsTheDrawnButtonAndShrinksItBack) {
    button->setPressedActionEnabled(true);
    test::RecordingRenderer renderer;
    director().setRenderer(&renderer);
    // Measures the width from the vertices of the last batch of a fresh frame. Each call therefore
    // advances time by one tick as well.
    auto drawnWidth = [&renderer]() {
        renderer.forget();
        tick();
        const auto& vertices = renderer.batches().back().vertices;
        float minX = vertices.front().position.x, maxX = minX;
        for (const auto& v : vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        return maxX - minX;
    };
    EXPECT_FLOAT_EQ(drawnWidth(), 100.0f);
    down(Vec2(200, 300));
    // Five ticks give the zoom time to reach its end value before it is compared.
    tick(5);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f + Button::DEFAULT_ZOOM_SCALE);
    // The 100-point button is drawn 110 wide, a zoom of 1.1.
    EXPECT_NEAR(drawnWidth(), 110.0f, 1e-3f);
    EXPECT_TRUE(button->hitTest(Vec2(152, 300))) << "touches keep the button's own rectangle";
    up(Vec2(200, 300));
    tick(5);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);
    EXPECT_FLOAT_EQ(drawnWidth(), 100.0f);
    // The renderer is a local object and must be detached before it is destroyed.
    director().setRenderer(nullptr);
}

TEST_F(ButtonTest, WithoutPressedZoomTheButtonKeepsItsSize) {
    down(Vec2(200, 300));
    tick(5);
    // Growing on a press is opt-in: the factor stays at 1 unless setPressedActionEnabled was
    // called.
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);
    up(Vec2(200, 300));
}

TEST_F(ButtonTest, TitleIsCentredInItsFontAndColour) {
    // The text is stored although no label exists yet, and appears in it once a font is set.
    button->setTitleText("PLAY");
    EXPECT_EQ(button->getTitleLabel(), nullptr) << "no label without a font";
    EXPECT_FALSE(button->setTitleFontName("fonts/absent.ttf"));
    button->setTitleFontSize(30);
    button->setTitleColor(engine::Color3B{250, 200, 10});
    // Loading a font creates the label, which takes over the text, size and colour set earlier.
    ASSERT_TRUE(button->setTitleFontName(FONT));
    engine::Label* title = button->getTitleLabel();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "PLAY");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30.0f);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(250, 200, 10, 255));
    // The title sits at the centre of the 100 × 40 button, in the button's own coordinates.
    EXPECT_EQ(title->getPosition(), Vec2(50, 20));
    button->setTitleText("GO");
    // The same label is updated, so the pointer taken earlier stays valid.
    EXPECT_EQ(title->getString(), "GO");
}

TEST_F(ButtonTest, ATitleWiderThanTheButtonIsShrunkToFit) {
    button->setTitleFontSize(30);
    button->setTitleText("Level 100020");
    ASSERT_TRUE(button->setTitleFontName(FONT));
    engine::Label* title = button->getTitleLabel();
    const float share = Button::TITLE_WIDTH_SHARE;
    // The title may use only this share of the button's width of 100.
    EXPECT_LE(title->getContentSize().width, 100 * share);
    EXPECT_LT(title->getShownFontSize(), 30.0f);
    button->setContentSize(Size(400, 60));
    // After widening, the fit is worked out again from the requested size of 30, not from the
    // shrunken one, so the title regains its full size and is centred anew.
    EXPECT_FLOAT_EQ(title->getShownFontSize(), 30.0f);
    EXPECT_EQ(title->getPosition(), Vec2(200, 30));
}

TEST_F(ButtonTest, SetSizeStretchesThePictures) {
    button->setContentSize(Size(300, 60));
    // Every state's picture is stretched, not only the one shown, so the button keeps its size
    // when it is pressed.
    EXPECT_EQ(button->getNormalRenderer()->getContentSize(), Size(300, 60));
    EXPECT_EQ(button->getPressedRenderer()->getContentSize(), Size(300, 60));
    EXPECT_EQ(button->getNormalRenderer()->getPosition(), Vec2(150, 30));
    ASSERT_TRUE(button->loadTextureNormal("pictures/box.png"));
    EXPECT_EQ(button->getContentSize(), Size(300, 60)) << "a set size survives a new picture";
}

TEST_F(ButtonTest, ClickThatRemovesTheButtonIsSafe) {
    // This replaces the fixture's callback, whose comparison with `button` would fail once that
    // reference is cleared below.
    button->setClickCallback([](Widget* sender) { sender->removeFromParent(); });
    button = nullptr; // only the scene holds it now: the click drops the last reference
    // The button is removed in the middle of its own touch handling, so the handling must not rely
    // on the scene's reference to keep it alive until the tap returns.
    tap(Vec2(200, 300));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
