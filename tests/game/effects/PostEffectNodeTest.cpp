// What a post-effect node hands the renderer, recorded without a GPU: where its children are
// drawn, through which passes, into textures of which size, and when the chain is drawn again.
#include "effects/PostEffectNode.hpp"

#include "support/EngineFixture.hpp"
#include "support/RecordingRenderer.hpp"
#include "support/TestPictures.hpp"

#include "engine/render/ShaderProgram.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::AffineTransform;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

using Batch = test::RecordingRenderer::Batch;

/// A recording renderer for a screen of two pixels per point.
class DenseRecordingRenderer : public test::RecordingRenderer {
public:
    Vec2 getScreenPixelsPerPoint() const override { return {2.0f, 2.0f}; }
};

// Compiles the default shader's own sources into a new state on each call. The drawing does not
// change, but each pass has its own address, which is how the tests tell which pass a batch went
// through.
RefPtr<engine::ProgramState> makePass() {
    const engine::ShaderProgram* plain = engine::ShaderProgram::getDefault();
    return engine::ProgramState::create(
        engine::ShaderProgram::createWithSources(plain->getVertexSource(), plain->getFragmentSource()));
}

/// The smallest rectangle holding every vertex of `batch`.
engine::Rect extent(const Batch& batch) {
    // Starts from the first vertex rather than from zero, which would wrongly stretch the
    // rectangle to the origin. The batch must have at least one vertex.
    float left = batch.vertices.front().position.x, right = left;
    float bottom = batch.vertices.front().position.y, top = bottom;
    for (const engine::Vertex& v : batch.vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    return {left, bottom, right - left, top - bottom};
}

::testing::AssertionResult sameRect(const engine::Rect& actual, const engine::Rect& expected) {
    // Allows a thousandth of a unit for float rounding in the transforms.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(actual.getMinX(), expected.getMinX()) && near(actual.getMinY(), expected.getMinY()) &&
        near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "[" << actual.getMinX() << ", " << actual.getMinY() << ", "
                                         << actual.size.width << ", " << actual.size.height << "]";
}

// A node of 200 × 100 at (10, 20) with one child of 50 × 20 at (30, 40). The child is therefore at
// (40, 60) on the screen but at (30, 40) inside the node's texture, and the expected rectangles
// tell the two apart. The node starts enabled with `passA` alone; `passB` is there for tests that
// change the passes.
class PostEffectNodeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        node = PostEffectNode::create({passA});
        node->setContentSize(Size(200, 100));
        node->setPosition(10, 20);
        piece = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage(test::solidImage(4, 4, engine::Color4B(255, 255, 255, 255))));
        piece->setAnchorPoint(Vec2(0, 0));
        piece->setPosition(30, 40);
        piece->setContentSize(Size(50, 20));
        node->addChild(piece);
        node->setPostEffectsEnabled(true);
    }

    /// Draws one frame of the node on a 720 × 1280 screen; the batches of that frame.
    std::vector<Batch> frame(test::RecordingRenderer& renderer) {
        // Drops the batches of earlier frames, so that counts and indices in the tests refer to
        // this frame alone.
        renderer.forget();
        renderer.beginFrame(Size(720, 1280), engine::Color4F(0, 0, 0, 1));
        node->visit(renderer, AffineTransform::IDENTITY, true);
        renderer.endFrame();
        return renderer.batches();
    }
    std::vector<Batch> frame() { return frame(renderer); }

    test::RecordingRenderer renderer;
    RefPtr<engine::ProgramState> passA = makePass();
    RefPtr<engine::ProgramState> passB = makePass();
    RefPtr<PostEffectNode> node;
    RefPtr<engine::Sprite> piece;
};

// With effects off, the child is drawn straight to the screen at the sum of both positions: 10 +
// 30 and 20 + 40.
TEST_F(PostEffectNodeTest, DisabledItDrawsItsChildrenLikeAPlainNode) {
    node->setPostEffectsEnabled(false);
    std::vector<Batch> batches = frame();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].target, nullptr);
    EXPECT_EQ(batches[0].state.program, nullptr);
    EXPECT_TRUE(sameRect(extent(batches[0]), engine::Rect{40, 60, 50, 20}));
    EXPECT_EQ(renderer.getFrameStats().targetSwitches, 0u);
}

TEST_F(PostEffectNodeTest, EnabledTheChildrenGoIntoATextureShownThroughThePass) {
    std::vector<Batch> batches = frame();
    ASSERT_EQ(node->getRenderTargets().size(), 1u);
    engine::Texture2D* texture = node->getRenderTargets()[0].get();
    EXPECT_EQ(texture->getContentSize(), Size(200, 100)) << "the content size, one pixel per point here";
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].target, texture);
    EXPECT_TRUE(sameRect(extent(batches[0]), engine::Rect{30, 40, 50, 20})) << "the children, in the node's points";
    EXPECT_EQ(batches[1].target, nullptr);
    EXPECT_EQ(batches[1].state.texture, texture);
    EXPECT_EQ(batches[1].state.program, passA.get());
    EXPECT_TRUE(sameRect(extent(batches[1]), engine::Rect{10, 20, 200, 100})) << "over the node where it stands";
    // Flipped: the top of the quad shows the texture's v = 1.
    EXPECT_EQ(batches[1].vertices[2].texCoord.y, 1.0f);
    // One texture counts as one switch, although drawing goes into it and then back to the screen.
    EXPECT_EQ(renderer.getFrameStats().targetSwitches, 1u);
    EXPECT_EQ(renderer.getFrameStats().quads, 2u) << "the effect adds one quad";

    EXPECT_EQ(frame().size(), 2u) << "drawn again every frame";
}

TEST_F(PostEffectNodeTest, WithoutPassesOrChildrenOrWhenHiddenItShowsNothing) {
    struct Case {
        const char* name;
        std::function<void(PostEffectNode&)> change;
    };
    // Each change alone must stop the drawing. For the size, a width of zero is enough even though
    // the height stays 100.
    const Case cases[] = {
        {"no passes", [](PostEffectNode& n) { n.setShaderPasses({}); }},
        {"only a null pass", [](PostEffectNode& n) { n.setShaderPasses({nullptr}); }},
        {"no children", [](PostEffectNode& n) { n.removeAllChildren(); }},
        {"hidden", [](PostEffectNode& n) { n.setVisible(false); }},
        {"no size", [](PostEffectNode& n) { n.setContentSize(Size(0, 100)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a fresh node for each case, since the changes would otherwise pile up. The frame
        // drawn before the change makes the case start from a node that has already been shown
        // with its effect.
        SetUp();
        frame();
        c.change(*node);
        EXPECT_TRUE(frame().empty());
        EXPECT_EQ(renderer.getFrameStats().targetSwitches, 0u);
    }
}

// With two passes there are two textures and three batches: the children into the first texture,
// the first through `passA` into the second, and the second through `passB` onto the screen. In
// general, n passes take n textures and n + 1 batches.
TEST_F(PostEffectNodeTest, EachPassDrawsThePreviousPictureIntoTheNext) {
    node->setShaderPasses({passA, passB});
    std::vector<Batch> batches = frame();
    const auto& targets = node->getRenderTargets();
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].target, targets[0].get());
    EXPECT_EQ(batches[1].target, targets[1].get());
    EXPECT_EQ(batches[1].state.texture, targets[0].get());
    EXPECT_EQ(batches[1].state.program, passA.get());
    // Between textures the quad fills the target from its origin; the node's position counts only
    // in the last batch, on the screen.
    EXPECT_TRUE(sameRect(extent(batches[1]), engine::Rect{0, 0, 200, 100}));
    EXPECT_EQ(batches[2].target, nullptr);
    EXPECT_EQ(batches[2].state.texture, targets[1].get());
    EXPECT_EQ(batches[2].state.program, passB.get());
}

// The number of textures stays at one here, so a count alone cannot reveal the change. The sprite
// that shows the last texture has to receive the new pass too.
TEST_F(PostEffectNodeTest, NewPassesOfTheSameNumberReplaceTheOldShaders) {
    frame();
    node->setShaderPasses({passB});
    std::vector<Batch> batches = frame();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].state.program, passB.get());
    EXPECT_EQ(node->getTargetSprites().back()->getProgramState(), passB.get());
}

TEST_F(PostEffectNodeTest, ASizeChangeRebuildsTheTexturesBeforeTheNextRender) {
    frame();
    // Holding the old texture keeps its address taken. Otherwise the new texture could be
    // allocated at the same address and the comparison below would fail.
    RefPtr<engine::Texture2D> before = node->getRenderTargets()[0];
    node->setContentSize(Size(300, 150));
    std::vector<Batch> batches = frame();
    ASSERT_EQ(node->getRenderTargets().size(), 1u);
    EXPECT_NE(node->getRenderTargets()[0], before);
    EXPECT_EQ(node->getRenderTargets()[0]->getContentSize(), Size(300, 150));
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(sameRect(extent(batches[1]), engine::Rect{10, 20, 300, 150}));

    node->setContentSize(Size(300, 150));
    frame();
    EXPECT_EQ(node->getRenderTargets()[0]->getContentSize(), Size(300, 150)) << "the same size keeps them";
}

// Static drawing adds one texture after the last pass to hold the finished picture. With one pass
// the first frame has three batches: children into texture 0, texture 0 through `passA` into
// texture 1, and texture 1 onto the screen without a shader. The following frames repeat only the
// last of these.
TEST_F(PostEffectNodeTest, StaticDrawingDrawsTheChainOnceAndAgainAfterEveryChange) {
    node->setStaticDrawing(true);
    std::vector<Batch> first = frame();
    const auto& targets = node->getRenderTargets();
    ASSERT_EQ(targets.size(), 2u) << "one per pass and one to keep the picture";
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].target, targets[1].get());
    EXPECT_EQ(first[1].state.program, passA.get());
    EXPECT_EQ(first[2].state.texture, targets[1].get());
    EXPECT_EQ(first[2].state.program, nullptr) << "the kept picture is shown plain";

    std::vector<Batch> kept = frame();
    ASSERT_EQ(kept.size(), 1u) << "later frames only show the kept picture";
    EXPECT_EQ(kept[0].state.texture, node->getRenderTargets()[1].get());

    struct Case {
        const char* name;
        std::function<void()> change;
        size_t targets;
    };
    // The cases run in order on one node and build on each other. The second leaves two passes,
    // which with the kept picture makes three textures, and the third case still has those three.
    const Case cases[] = {
        {"new size", [this] { node->setContentSize(Size(120, 80)); }, 2},
        {"new passes", [this] { node->setShaderPasses({passB, passA}); }, 3},
        {"static drawing set again", [this] { node->setStaticDrawing(true); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // One batch fills each texture and one more shows the result: 3 batches for 2 textures, 4
        // for 3.
        EXPECT_EQ(frame().size(), c.targets + 1) << "the chain is drawn again";
        EXPECT_EQ(node->getRenderTargets().size(), c.targets);
        EXPECT_EQ(frame().size(), 1u) << "and kept again";
    }
    // Without the kept picture, the two passes set above need two textures again, and the last
    // pass, `passA`, draws straight to the screen.
    node->setStaticDrawing(false);
    EXPECT_EQ(frame().size(), 3u);
    EXPECT_EQ(node->getRenderTargets().size(), 2u);
    EXPECT_EQ(node->getTargetSprites().back()->getProgramState(), passA.get());
}

// A frame with no children must not use up the one drawing of the chain, or the node would stay
// empty after a child arrives. The child survives its removal because the fixture holds a
// reference to it.
TEST_F(PostEffectNodeTest, StaticDrawingWaitsForItsFirstChild) {
    node->removeAllChildren();
    node->setStaticDrawing(true);
    EXPECT_TRUE(frame().empty());
    node->addChild(piece);
    EXPECT_EQ(frame().size(), 3u);
}

// At two pixels per point the 200 × 100 node gets a 400 × 200 texture, and the child's rectangle
// doubles with it: (30, 40, 50, 20) becomes (60, 80, 100, 40). The quad on the screen stays in
// points, so the picture gains detail without changing size.
TEST_F(PostEffectNodeTest, TexturesHaveTheScreensPixelsAndThePictureStaysInPoints) {
    DenseRecordingRenderer dense;
    std::vector<Batch> batches = frame(dense);
    ASSERT_EQ(node->getRenderTargets().size(), 1u);
    EXPECT_EQ(node->getRenderTargets()[0]->getContentSize(), Size(400, 200));
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(sameRect(extent(batches[0]), engine::Rect{60, 80, 100, 40})) << "the children in the texture's pixels";
    EXPECT_TRUE(sameRect(extent(batches[1]), engine::Rect{10, 20, 200, 100})) << "the picture in the screen's points";

    // The same node is now drawn by a renderer with one pixel per point; its size has not changed,
    // so the density alone must make it replace the texture.
    frame(renderer);
    EXPECT_EQ(node->getRenderTargets()[0]->getContentSize(), Size(200, 100)) << "made again for another screen";
}

} // namespace
