/*
 * Feeds touches, keys and custom events straight into the dispatcher and checks which listeners
 * hear them, and in what order. The fixture's listeners append to a shared log, which a test
 * compares with the expected sequence. A touch is offered through its began phase first, and a
 * listener that returns true there claims it and receives the later phases. For listeners bound to
 * nodes, the drawing order and the state of the node decide who is served, so the fixture puts a
 * running scene in place before each test.
 */
#include "engine/core/EventCustom.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Layer.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineFixture;

namespace {

class EventDispatcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }

    EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    /// A listener on `node` that logs "name phase", claims when `claims` and swallows when `swallows`.
    RefPtr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claims, bool swallows) {
        RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the flag are captured by value because the callbacks outlive this call; a
        // reference to the name would dangle.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        // Callers may drop the result: the dispatcher holds its own reference while the listener
        // is registered.
        return listener;
    }

    /// A full-screen layer added to the scene at `z`.
    Layer* layer(int z = 0) {
        RefPtr<Layer> layer = Layer::create();
        scene->addChild(layer, z);
        // The scene holds the reference that keeps the layer alive, so the raw pointer is good
        // only until the layer is removed from it.
        return layer.get();
    }

    // Plays one whole touch with id 0: down, a move of 5 to the right, and up at that point. A
    // claiming listener logs three phases.
    void tap(Vec2 at = Vec2(100, 100)) {
        dispatcher().dispatchTouchBegan(0, at);
        dispatcher().dispatchTouchMoved(0, at + Vec2(5, 0));
        dispatcher().dispatchTouchEnded(0, at + Vec2(5, 0));
    }

    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, TopLayerTakesTheTouchAndSwallowsIt) {
    // Both layers have z 0, so the one added second is drawn on top and is asked first.
    listen(layer(0), "bottom", true, true);
    listen(layer(0), "top", true, true);
    tap();
    EXPECT_EQ(log, (Log{"top began", "top moved", "top ended"}));
}

TEST_F(EventDispatcherTest, NonClaimingListenerLetsTheTouchThrough) {
    listen(layer(0), "bottom", true, true);
    // This listener is set to swallow but does not claim. Swallowing takes effect only with a
    // claim, so the touch goes on to the bottom, and this one hears no later phase.
    listen(layer(0), "top", false, true);
    tap();
    EXPECT_EQ(log, (Log{"top began", "bottom began", "bottom moved", "bottom ended"}));
}

TEST_F(EventDispatcherTest, ClaimingWithoutSwallowingSharesTheTouch) {
    listen(layer(0), "bottom", true, false);
    listen(layer(0), "top", true, false);
    tap();
    // Each phase passes through both claimers, front to back, before the next phase starts.
    EXPECT_EQ(log, (Log{"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}));
}

TEST_F(EventDispatcherTest, OrderFollowsDrawingOrderNotRegistration) {
    Layer* front = layer(10);
    Layer* back = layer(-5);
    Layer* middle = layer(0);
    RefPtr<Node> inFront = Node::create();
    // A child with positive z is drawn after its parent and one with negative z before it, so the
    // parent's own listener comes between its two children. The child's z of 1 counts among
    // siblings and does not lift it over the front layer.
    middle->addChild(inFront, 1);
    RefPtr<Node> behind = Node::create();
    middle->addChild(behind, -1);
    for (auto [node, name] : {std::pair<Node*, const char*>{back, "back"}, {behind, "behind-middle"},
                              {middle, "middle"}, {inFront, "in-front-of-middle"}, {front, "front"}}) {
        // None of them claims, so the touch passes through all five and the log shows the full
        // order: the reverse of drawing.
        listen(node, name, false, false);
    }
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"front began", "in-front-of-middle began", "middle began", "behind-middle began", "back began"}));
}

TEST_F(EventDispatcherTest, PopupAddedLaterIsServedFirst) {
    Layer* game = layer(0);
    listen(game, "game", true, true);
    tap();
    Layer* popup = layer(0);  // same z, arrives later: drawn on top
    listen(popup, "popup", true, true);
    tap();
    EXPECT_EQ(log, (Log{"game began", "game moved", "game ended", "popup began", "popup moved", "popup ended"}));
    // Nothing else here holds the popup, so the raw pointer must not be used after this.
    popup->removeFromParent();
    log.clear();
    tap();
    EXPECT_EQ(log, (Log{"game began", "game moved", "game ended"}));
}

TEST_F(EventDispatcherTest, HiddenPausedAndDetachedNodesGetNoTouches) {
    Layer* bottom = layer(0);
    listen(bottom, "bottom", true, true);
    struct Case {
        const char* what;
        // Puts the node or its parent into a state in which the node's listener must be passed
        // over.
        std::function<void(Node* top, Node* holder)> makeDeaf;
    };
    const Case cases[] = {
        {"hidden", [](Node* top, Node*) { top->setVisible(false); }},
        {"hidden ancestor", [](Node*, Node* holder) { holder->setVisible(false); }},
        {"paused", [](Node* top, Node*) { top->pause(); }},
        {"removed without cleanup", [](Node* top, Node*) { top->removeFromParentAndCleanup(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // With z 1 this subtree lies above the bottom layer. If the listener on "top" were still
        // served, it would claim and swallow the touch, and "bottom" would log nothing.
        Layer* holder = layer(1);
        // Held by a reference, since one of the cases takes the node out of its parent and it is
        // still needed at the end of the pass.
        RefPtr<Node> top = Node::create();
        holder->addChild(top);
        listen(top.get(), "top", true, true);
        c.makeDeaf(top.get(), holder);
        dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
        dispatcher().dispatchTouchEnded(0, Vec2(1, 1));
        EXPECT_EQ(log, (Log{"bottom began", "bottom ended"}));
        holder->removeFromParent();
        // In the case without cleanup the listener outlives the node's removal, and removing the
        // holder no longer reaches it. It is taken out by hand so that it does not stay on into
        // the next pass.
        dispatcher().removeEventListenersForTarget(top.get());
    }
}

TEST_F(EventDispatcherTest, ClaimerKeepsItsTouchAfterBeingHidden) {
    Layer* top = layer(0);
    listen(top, "top", true, true);
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    // Visibility counts when a touch begins. A touch already claimed still delivers its end, so a
    // listener is not left with a press that never finishes.
    top->setVisible(false);
    dispatcher().dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"top began", "top ended"}));
}

TEST_F(EventDispatcherTest, TouchCarriesItsLocations) {
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    listener->onTouchBegan = [&](Touch* t, Event*) {
        // The three entries are the current, previous and start location, in that order, here and
        // in the moved callback.
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()};
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()}; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer());
    dispatcher().dispatchTouchBegan(3, Vec2(10, 20));
    // At the start of a touch there is no earlier point, so all three locations are equal.
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}}));
    dispatcher().dispatchTouchMoved(3, Vec2(15, 25));
    dispatcher().dispatchTouchMoved(3, Vec2(30, 40));
    // After two moves the previous location is that of the first move, (15, 25), while the start
    // stays at (10, 20).
    EXPECT_EQ(seen, (std::vector<Vec2>{{30, 40}, {15, 25}, {10, 20}}));
    EXPECT_EQ(dispatcher().getTouchCount(), 1u);
    dispatcher().dispatchTouchEnded(3, Vec2(30, 40));
    EXPECT_EQ(dispatcher().getTouchCount(), 0u);
    dispatcher().dispatchTouchMoved(3, Vec2(0, 0));  // unknown id: ignored
}

TEST_F(EventDispatcherTest, TouchDownTwiceWithOneIdCancelsTheFirst) {
    listen(layer(), "l", true, true);
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    // Id 0 is still down, so its claimer is told that the old touch is cancelled before the new
    // one begins. The single end then belongs to the second touch.
    dispatcher().dispatchTouchBegan(0, Vec2(2, 2));
    dispatcher().dispatchTouchEnded(0, Vec2(2, 2));
    EXPECT_EQ(log, (Log{"l began", "l cancelled", "l began", "l ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph) {
    listen(layer(), "graph", false, false);
    // Listeners run by ascending priority, negative ones before the scene graph and positive ones
    // after it. The two with priority 5 keep their order of registration.
    for (auto [priority, name] : {std::pair<int, const char*>{5, "+5"}, {-1, "-1"}, {-7, "-7"}, {5, "+5 later"}}) {
        RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        // Captured by value, it also lasts beyond this pass of the loop.
        std::string label = name;
        listener->onTouchBegan = [this, label](Touch*, Event*) {
            log.push_back(label);
            // Claims nothing, so the touch goes on to the next listener and the whole order
            // becomes visible.
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
    }
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"-7", "-1", "graph began", "+5", "+5 later"}));
}

TEST_F(EventDispatcherTest, ListenersMayChangeTheGraphDuringADispatch) {
    Layer* bottom = layer(0);
    Layer* top = layer(0);
    listen(bottom, "bottom", false, false);
    RefPtr<EventListenerTouchOneByOne> remover = EventListenerTouchOneByOne::create();
    // Changes the listeners while the dispatcher is going through them: it takes away one still to
    // come, then itself, and adds another.
    remover->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("remover");
        bottom->removeFromParent();                 // a later listener's node
        top->removeFromParent();                    // its own node, destroyed here
        listen(scene.get(), "added", false, false);  // a new one: not in this dispatch
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, top);
    // Drops the test's reference, so the dispatcher has to keep the listener alive by itself until
    // the running callback returns, even though that callback removes its own node.
    remover.reset();
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    dispatcher().dispatchTouchEnded(0, Vec2(1, 1));
    // "bottom" was removed before its turn, and "added" came too late for this touch.
    EXPECT_EQ(log, (Log{"remover"}));
    // A new touch under another id is offered to the listener added during the first one.
    dispatcher().dispatchTouchBegan(1, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"remover", "added began"}));
}

TEST_F(EventDispatcherTest, InputOffBlocksNewTouchesButFinishesClaimedOnes) {
    listen(layer(), "l", true, true);
    dispatcher().dispatchTouchBegan(0, Vec2(1, 1));
    dispatcher().setInputEnabled(false);
    // Touch 1 begins while input is off and is offered to nobody, so its end below logs nothing.
    // Touch 0 was claimed earlier and still gets its end.
    dispatcher().dispatchTouchBegan(1, Vec2(1, 1));
    dispatcher().dispatchTouchEnded(0, Vec2(1, 1));
    dispatcher().dispatchTouchEnded(1, Vec2(1, 1));
    EXPECT_EQ(log, (Log{"l began", "l ended"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachNodeBoundAndFixedListeners) {
    RefPtr<Node> holder = Node::create();
    scene->addChild(holder);
    // Handed over by address: the event carries an untyped pointer, so the cast in the listener
    // must match the type passed to the dispatch, and the variable must live through it.
    int value = 41;
    std::vector<std::string> heard;
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("UPDATE_COIN_LABEL",
                                    [&](EventCustom* e) { heard.push_back("node " + std::to_string(*static_cast<int*>(e->getUserData()))); }),
        holder.get());
    RefPtr<EventListenerCustom> handle =
        dispatcher().addCustomEventListener("UPDATE_COIN_LABEL", [&](EventCustom*) { heard.push_back("fixed"); });
    dispatcher().addCustomEventListener("OTHER", [&](EventCustom*) { heard.push_back("other"); });
    // Custom events do not care about visibility.
    holder->setVisible(false);

    dispatcher().dispatchCustomEvent("UPDATE_COIN_LABEL", &value);
    // The listener bound to a node is served before the one added by name alone. "OTHER" stays
    // silent because its name differs.
    EXPECT_EQ(heard, (std::vector<std::string>{"node 41", "fixed"}));

    heard.clear();
    dispatcher().removeEventListener(handle);
    holder->removeFromParent();  // cleanup removes the node's listener
    dispatcher().dispatchCustomEvent("UPDATE_COIN_LABEL", &value);
    EXPECT_TRUE(heard.empty());
    // The handle outlives its registration, so it can still be asked.
    EXPECT_FALSE(handle->isRegistered());
}

TEST_F(EventDispatcherTest, CustomListenerMayRemoveTheNextOneAndStopPropagation) {
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference. It is filled in later
    // and read when the event is dispatched.
    RefPtr<EventListenerCustom> second;
    dispatcher().addCustomEventListener("E", [&](EventCustom*) {
        heard.push_back("first");
        dispatcher().removeEventListener(second);
    });
    second = dispatcher().addCustomEventListener("E", [&](EventCustom*) { heard.push_back("second"); });
    dispatcher().addCustomEventListener("E", [&](EventCustom* e) {
        heard.push_back("third");
        e->stopPropagation();
    });
    dispatcher().addCustomEventListener("E", [&](EventCustom*) { heard.push_back("fourth"); });
    dispatcher().dispatchCustomEvent("E");
    // "second" is removed just before its turn and must be skipped although the dispatch has
    // begun. "fourth" is cut off by the stop in "third".
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
}

TEST_F(EventDispatcherTest, NodeDestroyedWithoutCleanupTakesItsListenersAlong) {
    // Never added to a scene, so no removal cleans it up. Its destruction alone has to take the
    // listener out, or the dispatcher would keep a listener for a dead node.
    RefPtr<Node> orphan = Node::create();
    int heard = 0;
    dispatcher().addEventListenerWithSceneGraphPriority(EventListenerCustom::create("E", [&](EventCustom*) { ++heard; }),
                                                        orphan.get());
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    orphan.reset();
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    dispatcher().dispatchCustomEvent("E");
    EXPECT_EQ(heard, 0);
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListeners) {
    std::vector<std::string> keys;
    RefPtr<EventListenerKeyboard> listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back(code == EventKeyboard::KeyCode::BACK ? "back" : "other");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer());
    // The listener sets no handler for presses, so this adds nothing to the list.
    dispatcher().dispatchKeyPressed(EventKeyboard::KeyCode::ESCAPE);
    // Escape arrives as BACK, so a listener needs to test for just that one code.
    dispatcher().dispatchKeyReleased(EventKeyboard::KeyCode::ESCAPE);
    dispatcher().dispatchKeyReleased(EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(keys, (std::vector<std::string>{"back", "other"}));
}

TEST_F(EventDispatcherTest, ListenerCannotBeRegisteredTwice) {
#ifdef NDEBUG
    RefPtr<EventListenerTouchOneByOne> listener = listen(layer(), "l", true, true);
    // The second registration is refused and the count stays at 1.
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    // A clone has the same settings but is not registered, so it can be added on its own.
    RefPtr<EventListenerTouchOneByOne> copy = listener->clone();
    dispatcher().addEventListenerWithFixedPriority(copy, 1);
    EXPECT_EQ(dispatcher().getListenerCount(), 2u);
    EXPECT_TRUE(copy->isSwallowTouches());
#else
    GTEST_SKIP() << "asserts in debug builds";
#endif
}
