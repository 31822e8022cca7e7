// Frame cost of the scene graph runtime with many nodes: the numbers a volley of hundreds of
// balls puts on the scheduler, the action manager, the visit and touch dispatch.
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/RotateBy.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/MoveBy.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// A node with a trivial per-frame update, like a ball that follows its body.
class Ticker : public Node {
public:
    static RefPtr<Ticker> create() { return RefPtr<Ticker>(new Ticker()); }
    void update(float dt) override { setPosition(getPosition() + Vec2(dt, 0)); }
};

RefPtr<Scene> startScene() {
    Director* director = Director::getInstance();
    director->reset();
    RefPtr<Scene> scene = Scene::create();
    director->runWithScene(scene);
    director->tick(FRAME);
    return scene;
}

// Every node updates each frame and spins for ever; the frame is drawn with the null renderer.
void BM_TickSpinningNodes(benchmark::State& state) {
    RefPtr<Scene> scene = startScene();
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    for (int i = 0; i < state.range(0); ++i) {
        RefPtr<Ticker> node = Ticker::create();
        scene->addChild(node, i % 3);
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(RotateBy::create(0.5f, 1080)));
    }
    for (auto _ : state) Director::getInstance()->tick(FRAME);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::getInstance()->reset();
}
BENCHMARK(BM_TickSpinningNodes)->Arg(100)->Arg(500)->Arg(2000);

// Nodes come and go every frame: each runs a short move and removes itself at its end.
void BM_ChurnShortLivedNodes(benchmark::State& state) {
    RefPtr<Scene> scene = startScene();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            RefPtr<Node> node = Node::create();
            scene->addChild(node);
            Node* raw = node.get();
            node->runAction(Sequence::create(MoveBy::create(FRAME, Vec2(1, 0)), CallFunc::create([raw] { raw->removeFromParent(); })));
        }
        Director::getInstance()->tick(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::getInstance()->reset();
}
BENCHMARK(BM_ChurnShortLivedNodes)->Arg(100)->Arg(500);

// A tap that passes through many non-claiming listeners before one claims it.
void BM_TouchThroughListeners(benchmark::State& state) {
    RefPtr<Scene> scene = startScene();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < state.range(0); ++i) {
        RefPtr<Node> node = Node::create();
        scene->addChild(node);
        RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
        bool claims = i == 0;  // the backmost one
        listener->onTouchBegan = [claims](Touch*, Event*) { return claims; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node.get());
    }
    for (auto _ : state) {
        dispatcher->dispatchTouchBegan(0, Vec2(10, 10));
        dispatcher->dispatchTouchEnded(0, Vec2(10, 10));
    }
    state.SetItemsProcessed(state.iterations());
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchThroughListeners)->Arg(50)->Arg(500);

} // namespace

BENCHMARK_MAIN();
