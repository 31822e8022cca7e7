/*
 * Runs the engine's timed and instant actions on nodes of a live scene and reads the nodes'
 * properties back. Time is counted in ticks: sixty make one second, so tick(30) brings a
 * one-second action to its half. Table-driven tests cover the value actions and the ease curves;
 * the others look at actions that overlap, are wrapped in an ease, cloned or reversed. Creators
 * that cannot build a usable action, and reversals that have no answer, are expected to give null.
 */
#include "engine/actions/Actions.hpp"
#include "engine/scene/Node.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_support::EngineFixture;

namespace {

/// A node with a percentage, as progress displays have.
class Gauge : public Node, public ProgressTarget {
public:
    static RefPtr<Gauge> create() { return RefPtr<Gauge>(new Gauge()); }
    void setPercentage(float percent) override { _percent = percent; }
    float getPercentage() const override { return _percent; }

private:
    float _percent = 0.0f;
};

class IntervalActionTest : public EngineFixture {
protected:
    // The base set-up comes before runScene(), and the scene it gives serves the whole test.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    // The node joins the running scene before it is handed out, so a test can start actions on it
    // and tick at once.
    RefPtr<Node> addNode() {
        RefPtr<Node> node = Node::create();
        scene->addChild(node);
        return node;
    }
    RefPtr<Scene> scene;
};

} // namespace

TEST_F(IntervalActionTest, EachActionReachesItsValueHalfWayAndAtTheEnd) {
    // One row of the table: prepare sets the start values, make builds the action only when its
    // row runs, and check works out the expected value from the share of time passed. The creators
    // return different types, so each make wraps its result in RefPtr<Action>.
    struct Case {
        const char* what;
        std::function<void(Node&)> prepare;
        std::function<RefPtr<Action>()> make;
        std::function<void(const Node&, float share)> check;  // share: 0.5 half way, 1 at the end
    };
    // The expectations follow from start and target. ScaleTo goes from 2 to 4 and 1, so half way
    // it is 3 and 1.5, while ScaleBy multiplies: 2 * 3 = 6, half way 4. RotateTo from 350 to 10
    // turns by +20 and ends at 370, which is not wrapped back to 10. FadeIn at half is 127.5 and
    // must round to 128. TintBy limits each channel to 0..255: red 250 + 10 is already 255 half
    // way, and blue 10 - 20 is 0.
    const Case cases[] = {
        {"MoveBy", [](Node& n) { n.setPosition(10, 10); }, [] { return RefPtr<Action>(MoveBy::create(1, Vec2(100, -50))); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getPositionX(), 10 + 100 * s, 1e-3); EXPECT_NEAR(n.getPositionY(), 10 - 50 * s, 1e-3); }},
        {"MoveTo", [](Node& n) { n.setPosition(10, 10); }, [] { return RefPtr<Action>(MoveTo::create(1, Vec2(110, 210))); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getPositionX(), 10 + 100 * s, 1e-3); EXPECT_NEAR(n.getPositionY(), 10 + 200 * s, 1e-3); }},
        {"ScaleTo", [](Node& n) { n.setScale(2); }, [] { return RefPtr<Action>(ScaleTo::create(1, 4, 1)); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getScaleX(), 2 + 2 * s, 1e-4); EXPECT_NEAR(n.getScaleY(), 2 - s, 1e-4); }},
        {"ScaleBy", [](Node& n) { n.setScale(2); }, [] { return RefPtr<Action>(ScaleBy::create(1, 3)); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getScale(), 2 + 4 * s, 1e-4); }},
        {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return RefPtr<Action>(RotateBy::create(1, 720)); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getRotation(), 30 + 720 * s, 1e-3); }},
        {"RotateTo takes the short way", [](Node& n) { n.setRotation(350); }, [] { return RefPtr<Action>(RotateTo::create(1, 10)); },
         [](const Node& n, float s) { EXPECT_NEAR(n.getRotation(), 350 + 20 * s, 1e-3); }},
        {"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return RefPtr<Action>(FadeOut::create(1)); },
         [](const Node& n, float s) { EXPECT_EQ(n.getOpacity(), s < 1 ? 100 : 0); }},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return RefPtr<Action>(FadeIn::create(1)); },
         [](const Node& n, float s) { EXPECT_EQ(n.getOpacity(), s < 1 ? 128 : 255); }},
        {"FadeTo", [](Node& n) { n.setOpacity(100); }, [] { return RefPtr<Action>(FadeTo::create(1, 200)); },
         [](const Node& n, float s) { EXPECT_EQ(n.getOpacity(), s < 1 ? 150 : 200); }},
        {"TintTo", [](Node& n) { n.setColor(Color3B{0, 100, 200}); }, [] { return RefPtr<Action>(TintTo::create(1, Color3B{200, 100, 0})); },
         [](const Node& n, float s) { EXPECT_EQ(n.getColor(), (s < 1 ? Color3B{100, 100, 100} : Color3B{200, 100, 0})); }},
        {"TintBy clamps", [](Node& n) { n.setColor(Color3B{250, 100, 10}); }, [] { return RefPtr<Action>(TintBy::create(1, 20, -50, -40)); },
         [](const Node& n, float s) { EXPECT_EQ(n.getColor(), (s < 1 ? Color3B{255, 75, 0} : Color3B{255, 50, 0})); }},
        {"DelayTime changes nothing", [](Node& n) { n.setPosition(5, 5); }, [] { return RefPtr<Action>(DelayTime::create(1)); },
         [](const Node& n, float) { EXPECT_EQ(n.getPosition(), Vec2(5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        tick(30);
        c.check(*node, 0.5f);
        // At half time the action must still be registered; after the last tick below it must have
        // removed itself, in the same tick that set the end value.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        tick(30);
        c.check(*node, 1.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionTest, MovesAddUpWithOtherChangesOfThePosition) {
    RefPtr<Node> node = addNode();
    // Both moves change the same position at the same time, so each may only add its own progress;
    // if one wrote an absolute position, it would wipe out the other's part.
    node->runAction(Spawn::create(MoveBy::create(1, Vec2(60, 0)), MoveBy::create(1, Vec2(0, 30))));
    tick(30);
    // Half way the node is at (30, 15). The jump makes it (1030, 15), and the second half adds
    // another (30, 15), which gives (1060, 30).
    node->setPosition(node->getPosition() + Vec2(1000, 0));
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 1060, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

TEST_F(IntervalActionTest, ProgressActionsDriveAPercentage) {
    RefPtr<Gauge> gauge = Gauge::create();
    scene->addChild(gauge);
    gauge->setPercentage(20);
    // Half a second is 30 ticks, so after 15 the gauge has covered half of the way from 20 to 70,
    // which is 45.
    gauge->runAction(ProgressTo::create(0.5f, 70));
    tick(15);
    EXPECT_NEAR(gauge->getPercentage(), 45, 1e-3);
    tick(15);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 70);
    gauge->runAction(ProgressFromTo::create(1, 100, 0));
    tick(60);
    EXPECT_FLOAT_EQ(gauge->getPercentage(), 0);

    // A node without a percentage just lets the time pass.
    RefPtr<Node> plain = addNode();
    plain->runAction(ProgressTo::create(0.5f, 70));
    tick(30);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, InstantActionsShowHideAndCall) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    node->runAction(Hide::create());
    node->runAction(CallFunc::create([&] { ++calls; }));
    // One tick is enough for both instant actions, although they were started separately.
    tick();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 1);
    node->runAction(Show::create());
    tick();
    EXPECT_TRUE(node->isVisible());
    // The count stays at 1 because a finished CallFunc is not run again by later ticks.
    EXPECT_EQ(calls, 1);
    // An empty callback is refused at creation, so there is never an action that would fail when
    // its turn comes.
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
}

TEST_F(IntervalActionTest, EasesKeepTheEndsAndBendTheMiddle) {
    struct Case {
        const char* what;
        RefPtr<ActionEase> ease;
        // The curve's value at 0.5. With rate 2, EaseIn gives 0.5^2 = 0.25 and EaseOut 0.5^(1/2) =
        // 0.7071; the in-out curves pass through 0.5. EaseBackOut lies above 1 here because it
        // overshoots before settling.
        float expectedHalf;
    };
    // Each ease gets an inner action of its own. A delay will do, since only the curve is called
    // and nothing is run on a node.
    auto inner = [] { return RefPtr<ActionInterval>(DelayTime::create(1)); };
    const Case cases[] = {
        {"EaseIn rate 2", EaseIn::create(inner(), 2), 0.25f},
        {"EaseOut rate 2", EaseOut::create(inner(), 2), 0.70710678f},
        {"EaseInOut rate 2", EaseInOut::create(inner(), 2), 0.5f},
        {"EaseSineIn", EaseSineIn::create(inner()), 1.0f - 0.70710678f},
        {"EaseSineOut", EaseSineOut::create(inner()), 0.70710678f},
        {"EaseSineInOut", EaseSineInOut::create(inner()), 0.5f},
        {"EaseBackOut", EaseBackOut::create(inner()), 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops here on a null ease, as the next lines dereference it.
        ASSERT_TRUE(c.ease);
        EXPECT_NEAR(c.ease->ease(0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(c.ease->ease(1.0f), 1.0f, 1e-6);
        EXPECT_NEAR(c.ease->ease(0.5f), c.expectedHalf, 1e-5);
    }
    // The first half of the curve is 0.5 * (2t)^rate: at 0.25 with rate 3 that is 0.5 * 0.125 =
    // 0.0625.
    EXPECT_NEAR(EaseInOut::create(inner(), 3)->ease(0.25f), 0.0625f, 1e-6);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

TEST_F(IntervalActionTest, EasedActionAppliesTheCurveToItsInnerAction) {
    RefPtr<Node> node = addNode();
    node->runAction(EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2));
    tick(30);
    // At half time the curve gives 0.25, so the inner move has covered 25 of its 100.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(IntervalActionTest, ClonesRunIndependentlyAndReversesUndo) {
    RefPtr<Node> a = addNode();
    RefPtr<Node> b = addNode();
    RefPtr<FiniteTimeAction> move = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleBy::create(0.5f, 2));
    a->runAction(move);
    // The clone is taken after the original was started and must still play from its own
    // beginning, with its own progress.
    b->runAction(move->clone());
    tick(60);
    for (Node* n : {a.get(), b.get()}) {
        EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
        EXPECT_NEAR(n->getScale(), 2, 1e-4);
    }
    // The reverse has to undo both steps: scaling by 2 becomes scaling by a half, and the move of
    // +10 becomes -10, so node a returns to position 0 and scale 1.
    RefPtr<FiniteTimeAction> back = move->reverse();
    ASSERT_TRUE(back);
    a->runAction(back);
    tick(60);
    EXPECT_NEAR(a->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(a->getScale(), 1, 1e-4);
    // A MoveTo names only its target, so there is nothing to go back to and reverse() gives null.
    // One such step makes the whole sequence irreversible, rather than yielding half a reversal.
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), MoveTo::create(1, Vec2()))->reverse(), nullptr);
}
