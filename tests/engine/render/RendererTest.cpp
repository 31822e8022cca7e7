/*
 * Feeds quads and triangles to a renderer without pixels and compares its frame statistics with
 * the number of draw calls the batching should need. The fixture opens a 100 by 100 frame before
 * each of its tests, so a test draws, ends the frame and then reads the counts. The stacks of clip
 * rectangles and render targets are read while the frame is still open. One test uses a recording
 * renderer instead, to look at the batches themselves and at the target each one went to.
 */
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "support/RecordingRenderer.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <vector>

using engine::BlendFunc;
using engine::Color4F;
using engine::NullRenderer;
using engine::ProgramState;
using engine::Quad;
using engine::Rect;
using engine::RenderState;
using engine::ShaderProgram;
using engine::Size;
using engine::Texture2D;

namespace {

// Builds a one by one quad from (x, y) to (x + 1, y + 1), so quadAt(1, 1) ends at (2, 2). Only the
// positions are set.
Quad quadAt(float x, float y) {
    Quad quad;
    quad.bl.position = {x, y};
    quad.br.position = {x + 1, y};
    quad.tl.position = {x, y + 1};
    quad.tr.position = {x + 1, y + 1};
    return quad;
}

class RendererTest : public ::testing::Test {
protected:
    // Leaves a frame open, so each test has to call endFrame itself before it reads its final
    // counts.
    void SetUp() override {
        _sheet = Texture2D::createWithImage(test::solidImage(2, 2, {255, 255, 255, 255}));
        _other = Texture2D::createWithImage(test::solidImage(2, 2, {255, 0, 0, 255}));
        _renderer.beginFrame(Size(100, 100), Color4F(0, 0, 0, 1));
    }

    // Submits count equal quads under one state in a single call. The vector dies on return, so a
    // renderer must not hold on to the pointer it is given.
    void draw(const RenderState& state, int count = 1) {
        std::vector<Quad> quads(count, quadAt(1, 1));
        _renderer.drawQuads(state, quads.data(), quads.size());
    }

    NullRenderer _renderer;
    engine::RefPtr<Texture2D> _sheet;
    engine::RefPtr<Texture2D> _other;
};

TEST_F(RendererTest, EqualStatesShareOneDrawCall) {
    RenderState state{_sheet.get(), BlendFunc::ALPHA_PREMULTIPLIED, nullptr};
    for (int i = 0; i < 500; ++i) draw(state);
    _renderer.endFrame();
    EXPECT_EQ(_renderer.getFrameStats().drawCalls, 1u);
    EXPECT_EQ(_renderer.getFrameStats().quads, 500u);
    // Two triangles per quad: 500 quads make 1000.
    EXPECT_EQ(_renderer.getFrameStats().triangles, 1000u);
}

TEST_F(RendererTest, EveryChangeOfStateStartsANewDrawCall) {
    auto program = ProgramState::create(ShaderProgram::createWithSources("v", "f"));
    const RenderState base{_sheet.get(), BlendFunc::ALPHA_PREMULTIPLIED, nullptr};
    struct Case {
        const char* name;
        RenderState second;
    };
    // Each second state differs from base in one field, so the name printed on failure tells which
    // field the comparison missed.
    const Case cases[] = {
        {"texture", {_other.get(), BlendFunc::ALPHA_PREMULTIPLIED, nullptr}},
        {"blend", {_sheet.get(), BlendFunc::ADDITIVE, nullptr}},
        {"program", {_sheet.get(), BlendFunc::ALPHA_PREMULTIPLIED, program.get()}},
        {"white texture", {nullptr, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}},
    };
    // Closes the frame that SetUp opened, because every case below begins its own with fresh
    // counts.
    _renderer.endFrame();
    for (const Case& c : cases) {
        _renderer.beginFrame(Size(100, 100), Color4F());
        // Runs of 3, 2 and 1 quads give three calls whatever their lengths. Going back to base
        // needs a third call, since batches follow the order of drawing and equal states are not
        // gathered across a different one.
        draw(base, 3);
        draw(c.second, 2);
        draw(base);
        _renderer.endFrame();
        EXPECT_EQ(_renderer.getFrameStats().drawCalls, 3u) << c.name;
    }
}

TEST_F(RendererTest, ChangedUniformBetweenDrawingsSplitsTheBatch) {
    auto program = ProgramState::create(ShaderProgram::createWithSources("v", "f"));
    // All three drawings pass the same ProgramState pointer, so comparing pointers alone would
    // merge them. The split has to come from the uniform values: 0.25, 0.25 and 0.5 make two
    // batches.
    const RenderState state{_sheet.get(), BlendFunc::ALPHA_PREMULTIPLIED, program.get()};
    program->setUniformFloat("u_time", 0.25f);
    draw(state);
    program->setUniformFloat("u_time", 0.25f); // unchanged value: same batch
    draw(state);
    program->setUniformFloat("u_time", 0.5f);
    draw(state);
    _renderer.endFrame();
    EXPECT_EQ(_renderer.getFrameStats().drawCalls, 2u);
}

TEST_F(RendererTest, BeginFrameResetsTheCounts) {
    draw({_sheet.get()});
    _renderer.endFrame();
    // The counts of a finished frame stay readable until this call; the one quad drawn above must
    // be gone afterwards.
    _renderer.beginFrame(Size(100, 100), Color4F());
    EXPECT_EQ(_renderer.getFrameStats().drawCalls, 0u);
    EXPECT_EQ(_renderer.getFrameStats().quads, 0u);
    _renderer.endFrame();
}

TEST_F(RendererTest, ClipRectsNestAsIntersections) {
    EXPECT_FALSE(_renderer.getClipRect());
    _renderer.pushClipRect(Rect(0, 0, 50, 50));
    _renderer.pushClipRect(Rect(25, 40, 50, 50));
    // From x 25 to 50 and y 40 to 50 both rectangles overlap, which leaves 25 by 10.
    EXPECT_EQ(_renderer.getClipRect(), Rect(25, 40, 25, 10));
    _renderer.pushClipRect(Rect(80, 80, 5, 5)); // disjoint: nothing visible
    // An empty clip is still a clip. Reporting none here would mean unclipped drawing instead of
    // nothing visible.
    EXPECT_EQ(_renderer.getClipRect()->size, Size(0, 0));
    _renderer.popClipRect();
    _renderer.popClipRect();
    EXPECT_EQ(_renderer.getClipRect(), Rect(0, 0, 50, 50));
    _renderer.popClipRect();
    EXPECT_FALSE(_renderer.getClipRect());
    _renderer.endFrame();
}

TEST_F(RendererTest, RenderTargetsStackTheirSizesAndClips) {
    auto target = Texture2D::createEmpty(32, 16);
    _renderer.pushClipRect(Rect(0, 0, 10, 10));
    draw({_sheet.get()});
    _renderer.pushRenderTarget(target.get(), Color4F(0, 0, 0, 0));
    // The target brings its own size and an empty clip; popping it must bring back both the screen
    // size and the clip pushed before.
    EXPECT_EQ(_renderer.getTargetSize(), Size(32, 16));
    EXPECT_FALSE(_renderer.getClipRect()) << "a target starts unclipped";
    draw({_sheet.get()});
    _renderer.popRenderTarget();
    EXPECT_EQ(_renderer.getTargetSize(), Size(100, 100));
    EXPECT_EQ(_renderer.getClipRect(), Rect(0, 0, 10, 10));
    _renderer.popClipRect();
    _renderer.endFrame();
    // The same state on both sides of a target switch still needs two calls.
    EXPECT_EQ(_renderer.getFrameStats().drawCalls, 2u);
    // Only the push counts as a switch; the return to the screen adds none.
    EXPECT_EQ(_renderer.getFrameStats().targetSwitches, 1u);
}

TEST(RendererPassTest, APassInsideAFrameDrawsWhatCameBeforeItAndReturnsToTheScreen) {
    test::RecordingRenderer renderer;
    auto sheet = Texture2D::createWithImage(test::solidImage(2, 2, {255, 255, 255, 255}));
    auto target = Texture2D::createEmpty(32, 16);
    const RenderState state{sheet.get()};
    const Quad quad = quadAt(1, 1);
    renderer.beginFrame(Size(100, 100), Color4F(0, 0, 0, 1));
    renderer.drawQuads(state, &quad, 1);
    // The quad before this line is still waiting in a screen batch, which has to be closed first
    // or it would end up in the target.
    renderer.pushRenderTarget(target.get(), Color4F(0, 0, 0, 0));
    renderer.drawQuads(state, &quad, 1);
    renderer.popRenderTarget();
    renderer.drawQuads(state, &quad, 1);
    renderer.drawQuads(state, &quad, 1);
    renderer.endFrame();

    // One state throughout, yet three batches: before the pass, in it, after it.
    const auto& batches = renderer.batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].target, nullptr);
    EXPECT_EQ(batches[1].target, target.get());
    EXPECT_EQ(batches[2].target, nullptr);
    // The two quads drawn after the pass share a batch: 2 times 6 indices.
    EXPECT_EQ(batches[2].indices.size(), 12u) << "after the pass the screen batches again";
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 3u);
    EXPECT_EQ(renderer.getScreenPixelsPerPoint(), engine::Vec2(1, 1)) << "a back end without pixels";
}

TEST_F(RendererTest, TrianglesWithIndicesOutOfRangeAreDropped) {
    std::vector<engine::Vertex> vertices(3);
    // The second triangle names vertex 7 where only 0 to 2 exist. It is dropped as a whole, while
    // the first one in the same call is kept.
    const uint32_t indices[] = {0, 1, 2, 0, 1, 7};
    _renderer.drawTriangles({_sheet.get()}, vertices.data(), vertices.size(), indices, 6);
    _renderer.endFrame();
    EXPECT_EQ(_renderer.getFrameStats().triangles, 1u);
    EXPECT_EQ(_renderer.getFrameStats().drawCalls, 1u);
}

TEST_F(RendererTest, NullBackEndHasNoPixels) {
    EXPECT_TRUE(_renderer.readPixels().empty());
    EXPECT_FALSE(_renderer.saveFramebufferToPNG("/tmp/never-written.png"));
    _renderer.endFrame();
}

} // namespace
