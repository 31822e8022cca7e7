/*
 * Checks how running actions behave when nodes leave the scene and when actions are stopped,
 * started or shared, often from inside another action's callback. The tests put nodes into the
 * fixture's running scene, start actions on them and step frames with `tick`, whose default step
 * works out at a sixtieth of a second. Results are read from positions, action counts and flags
 * set by callbacks placed where they should or should not be reached.
 */
#include "engine/actions/Actions.hpp"
#include "engine/scene/Node.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::EngineFixture;

namespace {

/// A node that counts its destruction.
class Counted : public Node {
public:
    // The counter is borrowed and must outlive the node, because the destructor writes through it
    // without a check.
    static RefPtr<Counted> create(int* destroyed) {
        RefPtr<Counted> node(new Counted());
        node->_destroyed = destroyed;
        return node;
    }
    ~Counted() override { ++*_destroyed; }

private:
    int* _destroyed = nullptr;
};

class ActionManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    /// A node held by the scene alone.
    Node* addCounted() {
        // The local reference ends with this method, so the returned raw pointer is good only
        // until the scene lets the node go.
        RefPtr<Counted> node = Counted::create(&destroyed);
        scene->addChild(node);
        return node.get();
    }
    RefPtr<Scene> scene;
    int destroyed = 0;
};

} // namespace

// Each case removes the node from within its own action and places a callback behind the removal;
// that callback must not run, and the node must still be destroyed exactly once.
TEST_F(ActionManagerTest, NodeRemovedInsideItsOwnActionCallback) {
    struct Case {
        const char* what;
        std::function<RefPtr<FiniteTimeAction>(Node*, bool* after)> make;
    };
    const Case cases[] = {
        {"a call that removes the node",
         [](Node* n, bool* after) {
             return RefPtr<FiniteTimeAction>(Sequence::create(
                 MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([n] { n->removeFromParent(); }),
                 CallFunc::create([after] { *after = true; }), MoveBy::create(0.1f, Vec2(1, 0))));
         }},
        {"RemoveSelf", [](Node*, bool* after) {
             return RefPtr<FiniteTimeAction>(
                 Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(), CallFunc::create([after] { *after = true; })));
         }},
        {"removal inside a spawn", [](Node* n, bool* after) {
             // Both parts are instant and due in the same step, so the second has to be skipped
             // although the first has only just removed the node.
             return RefPtr<FiniteTimeAction>(Spawn::create(CallFunc::create([n] { n->removeFromParent(); }),
                                                           CallFunc::create([after] { *after = true; })));
         }},
        {"removal inside a repeat", [](Node* n, bool* after) {
             // Neither the rest of the first round nor the two rounds after it may run.
             return RefPtr<FiniteTimeAction>(Repeat::create(
                 Sequence::create(CallFunc::create([n] { n->removeFromParent(); }), CallFunc::create([after] { *after = true; })), 3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and is shared by the cases, so it starts again for
        // each.
        destroyed = 0;
        bool after = false;
        Node* node = addCounted();
        node->runAction(c.make(node, &after));
        // It lasts a full second, so it is still running when the node is removed and must be
        // dropped along with the first.
        node->runAction(RotateBy::create(1, 90));  // a second action of the same node
        // Twenty frames are a third of a second, well past the 0.1 s that the slowest cases take
        // to reach the removal.
        tick(20);
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(after) << "nothing runs after the node was cleaned up";
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(ActionManagerTest, RemovalWithoutCleanupFromACallbackKeepsTheRestForLater) {
    // This reference keeps the node alive while it is out of the tree.
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(CallFunc::create([&] { node->removeFromParentAndCleanup(false); }), DelayTime::create(0.5f),
                                     CallFunc::create([&] { after = true; })));
    // A whole second is twice the delay, so the last callback would have run by now if the
    // sequence had not been paused.
    tick(60);
    EXPECT_FALSE(after) << "paused while out of the tree";
    scene->addChild(node);
    tick(30);
    EXPECT_TRUE(after);
}

TEST_F(ActionManagerTest, StopsByTagByActionAndAll) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    auto tagged = [](int tag) {
        RefPtr<Action> action = DelayTime::create(10);
        action->setTag(tag);
        return action;
    };
    // No frame is run in this test, so the count changes only through the stop calls: 4 less one
    // with tag 1, less both with tag 2, leaves the untagged one.
    node->runAction(tagged(1));
    node->runAction(tagged(2));
    node->runAction(tagged(2));
    Action* plain = node->runAction(tagged(Action::INVALID_TAG));
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    ASSERT_NE(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getActionByTag(1)->getTarget(), node.get());

    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(plain);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(tagged(3));
    node->runAction(tagged(4));
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, CallbacksMayStopAndStartActions) {
    RefPtr<Node> other = Node::create();
    RefPtr<Node> node = Node::create();
    scene->addChild(other);
    scene->addChild(node);
    int later = 0;
    // `node` gets its action first and is therefore stepped first. In the other order the move
    // would already have taken one step, 1 of its 60 points, before being stopped.
    node->runAction(CallFunc::create([&] {
        other->stopAllActions();
        node->runAction(CallFunc::create([&] { ++later; }));
    }));
    // Targets are stepped in the order they got their first action: `other` comes second.
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    tick();
    EXPECT_FLOAT_EQ(other->getPositionX(), 0) << "the other node's move was stopped before its step";
    EXPECT_EQ(later, 0) << "an action started during the frame runs in the next";
    tick();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StoppedActionCanRunAgainFromTheStart) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    // The test's own reference keeps the action alive between the two runs.
    RefPtr<Action> move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    tick(30);
    node->stopAction(move.get());
    EXPECT_EQ(move->getTarget(), nullptr);
    node->runAction(move);
    tick(60);
    // Half the move gives 30 and the complete second run adds 60. An action that went on from
    // where it stopped would end at 60.
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
}

TEST_F(ActionManagerTest, ActionRunsOnOneTargetAtATime) {
#ifdef NDEBUG
    // Only builds without asserts get as far as the refusal: the second `runAction` leaves the
    // move with `a`, which goes the full 60 while `b` stays put.
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    RefPtr<Action> move = MoveBy::create(1, Vec2(60, 0));
    a->runAction(move);
    b->runAction(move);
    tick(60);
    EXPECT_NEAR(a->getPositionX(), 60, 1e-3);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
#else
    GTEST_SKIP() << "asserts in debug builds";
#endif
}
