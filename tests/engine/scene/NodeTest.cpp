/*
 * Checks scene-graph nodes: finding and ordering children, transforms, cascading opacity and
 * colour, and what entering, leaving, pausing and cleanup do to actions, updates and listeners.
 * Probe nodes write hooks and draws to a shared list and count their updates, so a test compares
 * an order or a number rather than inner state. The tree, transform and look tests build loose
 * trees and query them directly. The lifecycle tests first run a scene from the fixture and then
 * advance time with tick(), where 30 frames make 0.5 s.
 */
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/MoveBy.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/NodeUtils.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineFixture;

namespace {

/// A node that logs its hooks, draws and updates into a shared list.
class Probe : public Node {
public:
    // The log is borrowed, not owned, so it has to outlive the probe. Null is allowed and turns
    // logging off, for tests that need the update count alone.
    static RefPtr<Probe> create(std::string name, std::vector<std::string>* log) {
        RefPtr<Probe> probe(new Probe());
        probe->setName(std::move(name));
        probe->_log = log;
        return probe;
    }

    // Called at the end of each update; left empty, the update just counts.
    std::function<void()> onUpdate;
    int updates = 0;

    // Each hook records before calling the base, because the base hands the hook on to the
    // children: that puts "parent enter" ahead of "child enter" in the log.
    void onEnter() override { record("enter"); Node::onEnter(); }
    void onEnterTransitionDidFinish() override { record("entered"); Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { record("leaving"); Node::onExitTransitionDidStart(); }
    void onExit() override { record("exit"); Node::onExit(); }
    void cleanup() override { record("cleanup"); Node::cleanup(); }
    void draw(Renderer&, const AffineTransform&) override { record("draw"); }
    void update(float) override {
        // Counted before the callback runs, since no member may be touched once the callback could
        // have destroyed the node.
        ++updates;
        // A copy: the callback may destroy this node.
        std::function<void()> callback = onUpdate;
        if (callback) callback();
    }

private:
    void record(const std::string& what) {
        if (_log) _log->push_back(getName() + " " + what);
    }
    std::vector<std::string>* _log = nullptr;
};

// Lists names in the order getChildren() holds them, which lets the ordering tests compare a whole
// sibling list at once.
std::vector<std::string> childNames(const Node& node) {
    std::vector<std::string> names;
    for (const RefPtr<Node>& child : node.getChildren()) names.push_back(child->getName());
    return names;
}

// The tolerance absorbs the float error of sines, cosines and matrix inverses; an exact comparison
// would fail on rotated cases.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public EngineFixture {};

} // namespace

// --- tree ----------------------------------------------------------------------------------

TEST_F(NodeTest, FindsChildrenByTagNameAndDepth) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    RefPtr<Node> deep = Node::create();
    deep->setName("deep");
    // An integer third argument sets the child's tag, a string sets its name, as the two lookups
    // below show.
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "b");
    b->addChild(deep);

    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_EQ(root->getChildByName("b"), b.get());
    // getChildByName looks at direct children, so a grandchild is not found; findChildByName and
    // utils::findChild search deeper.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findChildByName("deep"), deep.get());
    EXPECT_EQ(utils::findChild(root.get(), "deep"), deep.get());
    EXPECT_EQ(utils::findChild<Node>(root.get(), "missing"), nullptr);
    EXPECT_EQ(deep->getParent(), b.get());

    root->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    b->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // Removing b detaches that one link: its own subtree stays whole, so deep still hangs under b.
    EXPECT_EQ(deep->getParent(), b.get());
}

TEST_F(NodeTest, ChildWithAParentIsNotAddedTwice) {
#ifdef NDEBUG
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    RefPtr<Node> child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // Adding a node to itself is refused too, so the count stays at the one child added above.
    first->addChild(first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
#else
    GTEST_SKIP() << "asserts in debug builds";
#endif
}

// Siblings are sorted by z, and equal ones keep their order of arrival. Here b and e (-1) come
// first, then a, c and f (0), then d (2).
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> root = Node::create();
    const std::vector<std::pair<std::string, int>> added = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}};
    for (const auto& [name, z] : added) root->addChild(Node::create(), z, name);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));

    // A reordered child goes behind every sibling of a higher z and after those of an equal one.
    root->reorderChild(root->getChildByName("a"), 0);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "e", "c", "f", "a", "d"}));
    // Dropping d from 2 to -1 places it after b and e, which already had -1, and not in front of
    // them.
    root->getChildByName("d")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"b", "e", "d", "c", "f", "a"}));
    root->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"e", "d", "c", "f", "a", "b"}));
}

// A negative z draws before the node itself, zero and above after it. The children are added out
// of order, so the expected log also depends on the sort.
TEST_F(NodeTest, VisitDrawsBackChildrenThenSelfThenFrontAndSkipsHidden) {
    std::vector<std::string> log;
    RefPtr<Probe> root = Probe::create("root", &log);
    root->addChild(Probe::create("front", &log), 1);
    root->addChild(Probe::create("back", &log), -1);
    root->addChild(Probe::create("middle", &log), 0);
    RefPtr<Probe> hidden = Probe::create("hidden", &log);
    hidden->addChild(Probe::create("under-hidden", &log));
    // Hiding stops the visit for the whole subtree: under-hidden is itself visible, yet must not
    // appear in the log.
    hidden->setVisible(false);
    root->addChild(hidden, 2);

    NullRenderer renderer;
    // The root was never added to a running scene, so no enter hooks mix with the draws in the
    // log.
    root->visit(renderer, AffineTransform::IDENTITY, false);
    EXPECT_EQ(log, (std::vector<std::string>{"back draw", "root draw", "middle draw", "front draw"}));
}

// --- transforms ----------------------------------------------------------------------------

TEST_F(NodeTest, NodeToParentTransformPlacesAnchorScalesAndRotatesClockwise) {
    // Each case maps one local point into the parent's space. The steps are: subtract the anchor
    // in points, scale, rotate clockwise, then add the position. For "scale about the anchor",
    // (100, 50) less (50, 25) is (50, 25), scaled by 2 and 3 to (100, 75), and moved by (100, 100)
    // to (200, 175).
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, expectedInParent;
    };
    // In the last case the position places the corner, but the turn is still about the anchor at
    // (50, 50). The point (50, 100) lies (0, 50) from it, turns to (50, 0) and lands on (100, 50).
    const Case cases[] = {
        {"plain translation", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {1, 2}, {11, 22}},
        {"anchor in the middle", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {0, 0}, {50, 75}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, false, {100, 50}, {200, 175}},
        {"90 degrees turns +x to -y", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"-90 degrees turns +x to +y", {0, 0}, {0, 0}, {10, 10}, 1, 1, -90, false, {10, 0}, {0, 10}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, false, {20, 20}, {40, 40}},
        {"ignored anchor places the corner", {10, 10}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0}, {10, 10}},
        {"ignored anchor still turns about it", {0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 1, 90, true, {50, 100}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent);
        // The same pair run backwards checks that the inverse transform undoes the forward one in
        // each case.
        expectNear(node->getParentToNodeTransform().apply(c.expectedInParent), c.local);
    }
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeThroughRotatedScaledParents) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    RefPtr<Node> child = Node::create();
    // With this size and anchor, local (5, 5) is the anchor point itself. That is why the AR calls
    // with (0, 0) and the plain calls with (5, 5) must agree below.
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's anchor sits at (10, 0) in the parent: scaled to (20, 0), turned clockwise to (0, -20).
    expectNear(child->convertToWorldSpaceAR(Vec2()), Vec2(100, 80));
    expectNear(child->convertToWorldSpace(Vec2(5, 5)), Vec2(100, 80));
    expectNear(child->convertToNodeSpaceAR(Vec2(100, 80)), Vec2());
    expectNear(child->convertToNodeSpace(Vec2(100, 80)), Vec2(5, 5));
    // One unit along the child's x is two world units pointing down the screen.
    expectNear(child->convertToWorldSpace(Vec2(6, 5)), Vec2(100, 78));
    // Points outside the 10 by 10 box are included: conversion is pure geometry and does not clip
    // to the content size.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -7), Vec2(123.5f, 42)}) {
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    }

    // Moving the parent moves the child's world position with it (no stale cache).
    parent->setPosition(0, 0);
    expectNear(child->convertToWorldSpaceAR(Vec2()), Vec2(0, -20));
}

// Unrotated, the box starts at 200 - 50 = 150 and 300 - 25 = 275. Doubled to 200 by 100 and turned
// by 90 degrees, it covers 100 by 200 about (200, 300), giving x 150 to 250 and y 200 to 400.
TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 150);
    EXPECT_FLOAT_EQ(box.getMinY(), 275);
    node->setRotation(90);
    node->setScale(2);
    box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 150, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 250, 1e-3);
    EXPECT_NEAR(box.getMinY(), 200, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 400, 1e-3);
}

// A visit may reuse cached world transforms when nothing changed, so a change made while a branch
// is hidden must still reach it later.
TEST_F(NodeTest, VisitHandsDownWorldTransformsAndNoticesChangesAfterHiding) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> mid = Node::create();
    RefPtr<Node> leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setPosition(1, 1);
    NullRenderer renderer;

    root->setPosition(10, 0);
    root->visit(renderer, AffineTransform::IDENTITY, false);
    expectNear(leaf->getWorldTransformOfLastVisit().apply(Vec2()), Vec2(11, 1));

    mid->setVisible(false);
    root->setPosition(20, 0);
    // This visit takes in the root's move but skips the hidden branch, so the leaf keeps its old
    // world transform. At the next visit the root has not moved again, yet the leaf must come out
    // at 20 + 1 = 21.
    root->visit(renderer, AffineTransform::IDENTITY, false);
    mid->setVisible(true);
    root->visit(renderer, AffineTransform::IDENTITY, false);
    expectNear(leaf->getWorldTransformOfLastVisit().apply(Vec2()), Vec2(21, 1));
}

// --- look ----------------------------------------------------------------------------------

TEST_F(NodeTest, DisplayedOpacityAndColourFollowCascadingParents) {
    // A node's displayed value is its own value scaled by the parent's displayed one, if the
    // parent cascades. With both cascading, the opacity is 255 * 128/255 * 128/255, about 64; the
    // red part is 128, the green 128 and the blue 0.
    struct Case {
        const char* what;
        bool rootCascades, midCascades;
        uint8_t expectedLeafOpacity;
        Color3B expectedLeafColor;
    };
    // Root 128 / (255, 128, 0); mid 128 / (128, 255, 255); leaf 255 / white.
    const Case cases[] = {
        {"no cascading", false, false, 255, {255, 255, 255}},
        {"only the root cascades: the mid node is scaled, not the leaf", true, false, 255, {255, 255, 255}},
        {"only the mid node cascades", false, true, 128, {128, 255, 255}},
        {"both cascade: the factors multiply", true, true, 64, {128, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> root = Node::create();
        RefPtr<Node> mid = Node::create();
        RefPtr<Node> leaf = Node::create();
        root->addChild(mid);
        mid->addChild(leaf);
        root->setOpacity(128);
        root->setColor(Color3B{255, 128, 0});
        mid->setOpacity(128);
        mid->setColor(Color3B{128, 255, 255});
        // The flags are switched on after the opacities and colours are set, so enabling a cascade
        // must itself refresh the nodes below.
        for (Node* n : {root.get(), mid.get()}) {
            bool cascades = n == root.get() ? c.rootCascades : c.midCascades;
            n->setCascadeOpacityEnabled(cascades);
            n->setCascadeColorEnabled(cascades);
        }
        EXPECT_EQ(leaf->getDisplayedOpacity(), c.expectedLeafOpacity);
        EXPECT_EQ(leaf->getDisplayedColor(), c.expectedLeafColor);
        // Cascading changes the displayed value alone; the node's own opacity stays as it was set.
        EXPECT_EQ(leaf->getOpacity(), 255);
    }
}

// The child's own 200 survives a parent at 0, so the displayed value is worked out afresh from it:
// 200 * 51/255 = 40. Without a parent it is 200 again.
TEST_F(NodeTest, CascadedOpacityFollowsLaterChangesAndReparenting) {
    RefPtr<Node> parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    RefPtr<Node> child = Node::create();
    child->setOpacity(200);
    parent->addChild(child);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setOpacity(51);
    EXPECT_EQ(child->getDisplayedOpacity(), 40);
    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

// --- lifecycle -----------------------------------------------------------------------------

TEST_F(NodeTest, HooksRunDownTheSubtreeOnAddAndRemove) {
    RefPtr<Scene> scene = runScene();
    std::vector<std::string> log;
    RefPtr<Probe> parent = Probe::create("parent", &log);
    // The child joins while the parent is outside a running scene, so this add logs nothing.
    parent->addChild(Probe::create("child", &log));
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());
    // Each hook passes over the whole subtree before the next one starts, so a node in its
    // "entered" hook can count on the nodes below it having entered.
    EXPECT_EQ(log, (std::vector<std::string>{"parent enter", "child enter", "parent entered", "child entered"}));

    log.clear();
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    // Cleanup follows exit, when the subtree has already stopped running.
    EXPECT_EQ(log, (std::vector<std::string>{"parent leaving", "child leaving", "parent exit", "child exit",
                                             "parent cleanup", "child cleanup"}));
}

// Without cleanup, leaving the tree pauses the node's actions and updates instead of dropping
// them, and adding it again carries on from the same point.
TEST_F(NodeTest, RemovedWithoutCleanupKeepsActionsAndUpdatesForReadding) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Probe> probe = Probe::create("p", nullptr);
    scene->addChild(probe);
    probe->scheduleUpdate();
    probe->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    tick(30);
    EXPECT_NEAR(probe->getPositionX(), 30, 1e-3);

    probe->removeFromParentAndCleanup(false);
    int updates = probe->updates;
    tick(10);
    EXPECT_EQ(probe->updates, updates) << "a node out of the tree is paused";
    EXPECT_EQ(probe->getNumberOfRunningActions(), 1u);
    // Neither the paused action nor the scheduled update may keep a reference, or a node dropped
    // in this state would never be freed.
    EXPECT_EQ(probe->getReferenceCount(), 1) << "only the test holds it";

    scene->addChild(probe);
    // These 30 frames cover the second half of the one-second move: the action resumes at 0.5 s
    // instead of starting over, then ends and is removed.
    tick(30);
    EXPECT_NEAR(probe->getPositionX(), 60, 1e-3);
    EXPECT_EQ(probe->updates, updates + 30);
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ReparentingWithoutCleanupMidFrameKeepsActionsUpdatesAndListenersRunning) {
    // A board moves into an effect node and back, from actions of the screen, while it plays on:
    // a delay of its own, a timer, a moving piece, a custom listener and a touch in progress.
    RefPtr<Scene> scene = runScene();
    RefPtr<Node> effect = Node::create();
    scene->addChild(effect);
    RefPtr<Probe> board = Probe::create("board", nullptr);
    RefPtr<Node> piece = Node::create();
    board->addChild(piece);
    scene->addChild(board);
    auto moveBoard = [&board](Node* to) {
        RefPtr<Node> held = board;
        // Passing false is what keeps the actions, timers and listeners; a removal with cleanup
        // would drop them, and the second half of the test would count nothing.
        board->removeFromParentAndCleanup(false);
        to->addChild(held);
    };
    // The moves run from the scene's own action, at about 0.1 s and 1.1 s, so the board leaves its
    // parent in the middle of a frame while actions are being stepped.
    scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { moveBoard(effect.get()); }),
                                      DelayTime::create(1.0f), CallFunc::create([&] { moveBoard(scene.get()); })));
    board->scheduleUpdate();
    int timerRuns = 0, heard = 0, moves = 0, ends = 0;
    bool delayEnded = false;
    // An interval of zero fires once per frame, so the count can be compared directly with the
    // number of ticks.
    board->schedule([&](float) { ++timerRuns; }, 0.0f, "every-frame");
    // The delay of 1.2 s spans both moves: it is still running after 70 frames (1.17 s) and over
    // after 73 (1.22 s). A restart at either move would push it past the last check.
    board->runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([&] { delayEnded = true; })));
    piece->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    EventDispatcher* dispatcher = director().getEventDispatcher();
    auto ping = EventListenerCustom::create("ping", [&](EventCustom*) { ++heard; });
    // The listener belongs to the piece, a child of the board, so it has to survive a move of its
    // ancestor.
    dispatcher->addEventListenerWithSceneGraphPriority(ping, piece.get());
    RefPtr<EventListenerTouchOneByOne> touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    touches->onTouchMoved = [&](Touch*, Event*) { ++moves; };
    touches->onTouchEnded = [&](Touch*, Event*) { ++ends; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, board.get());
    // Touch 1 begins before the first move and ends after the second, so the dispatcher must keep
    // its claim by the board across both.
    dispatcher->dispatchTouchBegan(1, Vec2(5, 5));

    tick(30); // 0.5 s: inside the effect node
    ASSERT_EQ(board->getParent(), effect.get());
    dispatcher->dispatchCustomEvent("ping");
    dispatcher->dispatchTouchMoved(1, Vec2(6, 6));
    // Touch 2 begins inside the effect node, showing that a moved listener also accepts new
    // touches.
    dispatcher->dispatchTouchBegan(2, Vec2(7, 7));
    EXPECT_EQ(board->updates, 30) << "not a frame lost on the way in";
    EXPECT_EQ(timerRuns, 30);
    EXPECT_NEAR(piece->getPositionX(), 30, 1e-3);

    tick(40); // 1.17 s: back in the scene, the delay not over yet
    ASSERT_EQ(board->getParent(), scene.get());
    EXPECT_FALSE(delayEnded);
    dispatcher->dispatchCustomEvent("ping");
    dispatcher->dispatchTouchEnded(1, Vec2(6, 6));
    dispatcher->dispatchTouchEnded(2, Vec2(7, 7));
    tick(3);
    EXPECT_TRUE(delayEnded) << "the delay ran on through both moves";
    // 30 + 40 + 3 frames: neither move costs an update or causes a double one.
    EXPECT_EQ(board->updates, 73);
    EXPECT_EQ(timerRuns, 73);
    EXPECT_NEAR(piece->getPositionX(), 60, 1e-3);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(ends, 2) << "the touch begun before and the one begun inside both end at the board";
}

// The action and the listener sit on the child while the removal is called on the parent, so
// cleanup has to reach the whole subtree.
TEST_F(NodeTest, RemovalWithCleanupStopsActionsTimersAndListeners) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Probe> probe = Probe::create("p", nullptr);
    RefPtr<Node> child = Node::create();
    probe->addChild(child);
    scene->addChild(probe);
    int fired = 0, heard = 0;
    probe->scheduleUpdate();
    probe->schedule([&](float) { ++fired; }, 0.0f, "every-frame");
    child->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ping", [&](EventCustom*) { ++heard; }), child.get());

    probe->removeFromParent();
    // Adding the node back matters: something merely paused would resume here and be counted, so
    // the zeros below prove it was dropped.
    scene->addChild(probe);
    tick(5);
    director().getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(probe->isScheduled("every-frame"));
}

// Scheduling is allowed before the node is in a scene, but nothing advances until it runs. The
// move covers 60 units in a second, one per frame, so position and update count rise together.
TEST_F(NodeTest, UpdatesWaitUntilTheNodeRunsAndStopWhilePaused) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Probe> probe = Probe::create("p", nullptr);
    probe->scheduleUpdate();
    probe->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    tick(3);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 0);

    scene->addChild(probe);
    tick(3);
    EXPECT_EQ(probe->updates, 3);
    EXPECT_NEAR(probe->getPositionX(), 3, 1e-3);

    probe->pause();
    tick(3);
    EXPECT_EQ(probe->updates, 3);
    EXPECT_NEAR(probe->getPositionX(), 3, 1e-3);
    probe->resume();
    tick(3);
    EXPECT_EQ(probe->updates, 6);
    EXPECT_NEAR(probe->getPositionX(), 6, 1e-3);
}

// The scheduler must cope with entries vanishing while it walks them, both one still to come in
// this frame and the one now running.
TEST_F(NodeTest, UpdateMayRemoveASiblingOrItself) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Probe> held = Probe::create("first", nullptr);
    // A raw pointer, so that the test does not keep the node alive; it is valid only while the
    // scene still holds the child.
    Probe* first = held.get();
    scene->addChild(held);
    held = Probe::create("second", nullptr);
    scene->addChild(held);
    // The lower priority updates earlier, so "first" gets to remove "second" before that one's
    // turn in the same frame.
    first->scheduleUpdate(0);
    held->scheduleUpdate(1);
    // The scene is the only holder now: removing the sibling destroys it before its update.
    held.reset();
    first->onUpdate = [&] { scene->removeChildByName("second"); };
    tick();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(scene->getChildByName("second"), nullptr);

    // The node destroys itself and its onUpdate member during this call; the copy made in
    // Probe::update keeps the running lambda alive until it returns.
    first->onUpdate = [first] { first->removeFromParent(); };
    tick();
    // `first` is gone; a second frame shows nothing is left scheduled for it.
    tick();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// An explicit pause is separate from the pause of being out of the running tree: entering again
// lifts the second kind but not the first.
TEST_F(NodeTest, PauseLastsThroughLeavingAndReenteringTheRunningTree) {
    // A board paused under a popup stays paused while a screen is pushed over it and popped.
    RefPtr<Scene> game = runScene();
    RefPtr<Probe> board = Probe::create("board", nullptr);
    game->addChild(board);
    board->scheduleUpdate();
    board->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    board->pause();
    // Pushing a scene takes the game scene out of the running tree; the pop brings it back, which
    // would restart a board not paused by hand.
    director().pushScene(Scene::create());
    tick();
    director().popScene();
    tick(10);
    EXPECT_EQ(board->updates, 0);
    EXPECT_FLOAT_EQ(board->getPositionX(), 0);
    EXPECT_TRUE(board->isPaused());

    board->resume();
    tick(30);
    EXPECT_EQ(board->updates, 30);
    EXPECT_NEAR(board->getPositionX(), 30, 1e-3);
    // Resuming a node out of the tree does not start it.
    board->removeFromParentAndCleanup(false);
    // Outside the tree this clears the explicit pause at most; the node still counts as paused
    // because it is not running.
    board->resume();
    tick(5);
    EXPECT_EQ(board->updates, 30);
    EXPECT_TRUE(board->isPaused());
}
