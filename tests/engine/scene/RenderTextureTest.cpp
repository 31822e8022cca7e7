/*
 * Exercises off-screen drawing targets and nodes that draw through a callback, with a NullRenderer
 * standing behind both. A frame must be open before a target is begun, since ending the target
 * hands drawing back to that frame. The callback test records names in a shared list while the
 * tree is visited, so the list shows the drawing order.
 */
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/CustomDrawNode.hpp"
#include "engine/scene/RenderTexture.hpp"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::RenderTexture;
using engine::Size;

namespace {

TEST(RenderTextureTest, KeepsItsSizeAndShowsItsPictureFlipped) {
    EXPECT_FALSE(RenderTexture::create(0, 10));
    auto target = RenderTexture::create(320, 200);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getContentSize(), Size(320, 200));
    EXPECT_EQ(target->getTexture()->getContentSize(), Size(320, 200));
    EXPECT_EQ(target->getSprite()->getContentSize(), Size(320, 200));
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    EXPECT_EQ(target->getSprite()->getParent(), target.get());
}

TEST(RenderTextureTest, BeginAndEndSwitchTheRendererTarget) {
    auto target = RenderTexture::create(64, 32);
    engine::NullRenderer renderer;
    renderer.beginFrame(Size(720, 1280), engine::Color4F());
    target->beginWithClear(renderer, 0, 0, 0, 0);
    EXPECT_EQ(renderer.getTargetSize(), Size(64, 32));
    target->end();
    EXPECT_EQ(renderer.getTargetSize(), Size(720, 1280));
    target->end(); // a second end does nothing
    EXPECT_EQ(renderer.getTargetSize(), Size(720, 1280));
    renderer.endFrame();
    // A begin and its end count together as one switch, and the surplus end adds nothing.
    EXPECT_EQ(renderer.getFrameStats().targetSwitches, 1u);
}

TEST(CustomDrawNodeTest, RunsAtItsPlaceInTheDrawingOrder) {
    std::vector<std::string> order;
    auto root = engine::Node::create();
    auto behind = engine::CustomDrawNode::create([&](engine::Renderer&, const AffineTransform&) { order.push_back("behind"); });
    auto front = engine::CustomDrawNode::create([&](engine::Renderer&, const AffineTransform& toWorld) {
        order.push_back("front");
        EXPECT_EQ(toWorld.apply(engine::Vec2()), engine::Vec2(10, 20));
    });
    front->setPosition(10, 20);
    // The front node is added first, so insertion order would give "front", "behind"; only sorting
    // by the z values 5 and -1 gives the expected list.
    root->addChild(front, 5);
    root->addChild(behind, -1);
    root->addChild(engine::CustomDrawNode::create(nullptr)); // an empty callback draws nothing
    engine::NullRenderer renderer;
    renderer.beginFrame(Size(100, 100), engine::Color4F());
    root->visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"behind", "front"}));
}

} // namespace
