/*
 * Steps the Director through a horizontal reveal and inspects the recorded batches: the outgoing
 * scene is drawn whole, the incoming one over it within a growing clip. Scenes are told apart by
 * their vertex colours, red and blue. The Director is shared by the whole process, so it is reset
 * before and after.
 */
#include "engine/core/Director.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"
#include "support/RecordingRenderer.hpp"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Director;

namespace {

constexpr float DT = 1.0f / 60.0f;

engine::RefPtr<engine::Scene> sceneOf(Color4B color) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(color, 100, 200));
    return scene;
}

TEST(TransitionRevealTest, IncomingSceneShowsThroughTheLeftPartOnly) {
    Director* director = Director::getInstance();
    director->reset();
    director->setVisibleSize(engine::Size(100, 200));
    test::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(sceneOf(Color4B(255, 0, 0, 255)));
    director->tick(DT);
    director->replaceScene(engine::TransitionProgressHorizontal::create(1.0f, sceneOf(Color4B(0, 0, 255, 255))));
    for (int i = 0; i < 30; ++i) director->tick(DT); // half way

    // Dropping the earlier batches leaves just those of the next tick to inspect.
    renderer.forget();
    director->tick(DT);
    ASSERT_EQ(renderer.batches().size(), 2u);
    const auto& outgoing = renderer.batches()[0];
    const auto& incoming = renderer.batches()[1];
    EXPECT_EQ(outgoing.vertices[0].color, Color4B(255, 0, 0, 255));
    EXPECT_FALSE(outgoing.clip);
    EXPECT_EQ(incoming.vertices[0].color, Color4B(0, 0, 255, 255));
    ASSERT_TRUE(incoming.clip);
    EXPECT_FLOAT_EQ(incoming.clip->getMinX(), 0);
    // This is tick 31 of 60, so about 51.7 points are revealed; the tolerance of 2 is a little
    // more than one frame's step of 1.67.
    EXPECT_NEAR(incoming.clip->size.width, 100 * 31 * DT, 2.0f);
    EXPECT_FLOAT_EQ(incoming.clip->size.height, 200);

    // That makes 71 ticks, about 1.18 s, well past the one-second reveal.
    for (int i = 0; i < 40; ++i) director->tick(DT);
    renderer.forget();
    director->tick(DT);
    ASSERT_EQ(renderer.batches().size(), 1u) << "after the reveal only the new scene is drawn";
    EXPECT_FALSE(renderer.batches()[0].clip);
    // The renderer is a local object, so the Director must let go of it before the test returns.
    director->setRenderer(nullptr);
    director->reset();
}

} // namespace
