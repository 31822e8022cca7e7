/*
 * Draws small scenes through the renderer of a GL test context, reads the frame back and compares
 * single pixels and frame counters with values worked out by hand. The usual order is beginFrame,
 * pushes of a clip or target, drawQuads, the matching pops, readPixels, then endFrame; counters
 * are looked at after endFrame. Quads are built in points with y up, and sampled pixels are
 * addressed the same way, so a scene and its checks share one set of coordinates. Two helpers near
 * the middle draw one longer frame that is shared by the test of restored screen state and the
 * test that compares the counters of two renderers.
 */
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "support/GLTestContext.hpp"
#include "support/TempFolder.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using engine::BlendFactor;
using engine::BlendFunc;
using engine::Color4B;
using engine::Color4F;
using engine::Image;
using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::Texture2D;
using engine::Vec2;

namespace {

// A quad covering `r` with the whole texture (v = 0 at the top) in colour `c`.
Quad rectQuad(const Rect& r, Color4B c) {
    Quad q;
    // Positions have y up while v runs down the picture, so the bottom corners take v = 1.
    // Rect(10, 20, 30, 30) gives bl at (10, 20) with (0, 1) and tr at (40, 50) with (1, 0).
    q.bl = {{r.getMinX(), r.getMinY()}, {0, 1}, c};
    q.br = {{r.getMaxX(), r.getMinY()}, {1, 1}, c};
    q.tl = {{r.getMinX(), r.getMaxY()}, {0, 0}, c};
    q.tr = {{r.getMaxX(), r.getMaxY()}, {1, 0}, c};
    return q;
}

// The pixel at (x, y) in points from the bottom-left of a frame read back.
Color4B pixel(const Image& image, int x, int y) {
    // The image stores its top row first, so y is turned over: in a frame 128 high, y = 0 reads
    // row 127 and y = 35 reads row 92. y has to lie in 0 to height - 1.
    const uint8_t* p = image.pixelAt(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue. Alpha is left out, so a test that is about alpha has to look at
// `.a` itself.
void expectNear(Color4B actual, Color4B expected, const char* what) {
    // Leaves room for rounding, for example a clear to 0.5 that may be stored as 127 or 128.
    const int tolerance = 3;
    // The int conversion makes the message show a number, since a byte-sized channel would be
    // printed as a character.
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << " red " << int(actual.r);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << " green " << int(actual.g);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << " blue " << int(actual.b);
}

class GLRendererTest : public test::GLTestContext {
protected:
    // As many points as the window has pixels, so one point is one pixel and test coordinates can
    // be used for sampling unchanged.
    const Size VIEW{WIDTH, HEIGHT};
};

TEST_F(GLRendererTest, ColouredQuadAppearsAtItsPlace) {
    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    Quad quad = rectQuad(Rect(10, 20, 30, 30), Color4B(255, 0, 0, 255));
    // An empty first argument means no texture and the default blending and program, so the quad
    // shows its plain vertex colour.
    renderer().drawQuads({}, &quad, 1);
    // Read before endFrame, so the quad just handed over must already be in the result.
    Image frame = renderer().readPixels();
    renderer().endFrame();
    ASSERT_EQ(frame.width, WIDTH);
    ASSERT_EQ(frame.height, HEIGHT);
    expectNear(pixel(frame, 25, 35), Color4B(255, 0, 0, 255), "inside");
    expectNear(pixel(frame, 5, 5), Color4B(0, 0, 0, 255), "left of it");
    expectNear(pixel(frame, 25, 60), Color4B(0, 0, 0, 255), "above it");
    // The counters still describe the frame after it has ended, and reading the pixels back has
    // not added a draw call.
    EXPECT_EQ(renderer().getFrameStats().drawCalls, 1u);
}

TEST_F(GLRendererTest, APictureFileLetsItsPixelsGoOnceItIsOnTheGpu) {
    TempFolder folder;
    ASSERT_TRUE(test::writeSolidPNG(folder.file("red.png"), 4, 4, Color4B(255, 0, 0, 255)));
    auto texture = Texture2D::createWithFile(folder.file("red.png"));
    ASSERT_TRUE(texture);
    // The first pass has to upload the picture; the second has to draw it again although the copy
    // in memory is gone.
    for (int frame = 0; frame < 2; ++frame) {
        renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
        // White vertices leave the texture's colours as they are.
        Quad quad = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
        renderer().drawQuads({texture.get()}, &quad, 1);
        Image frameRead = renderer().readPixels();
        renderer().endFrame();
        expectNear(pixel(frameRead, 32, 32), Color4B(255, 0, 0, 255), frame == 0 ? "uploaded" : "drawn again");
        EXPECT_FALSE(texture->hasPixelsInMemory()) << "the GPU holds them";
    }
}

TEST_F(GLRendererTest, TextureTopRowIsDrawnAtTheTop) {
    Image picture = test::solidImage(2, 2, Color4B(0, 0, 255, 255));
    for (int x = 0; x < 2; ++x) {
        // The pixel data starts with the top row at 4 bytes a pixel. Changing bytes 0 and 2 turns
        // (0, 0, 255, 255) into (255, 0, 0, 255) and leaves the bottom row alone.
        uint8_t* top = picture.pixels.data() + x * 4;
        top[0] = 255, top[2] = 0; // top row red, bottom row blue
    }
    auto texture = Texture2D::createWithImage(picture);
    texture->setAliasTexParameters();
    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    Quad quad = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
    renderer().drawQuads({texture.get()}, &quad, 1);
    Image frame = renderer().readPixels();
    renderer().endFrame();
    // Two texture rows over 64 points give 32 points each: the top row fills y 32 to 64 and the
    // bottom row 0 to 32, so 48 and 16 are their middles.
    expectNear(pixel(frame, 32, 48), Color4B(255, 0, 0, 255), "upper half");
    expectNear(pixel(frame, 32, 16), Color4B(0, 0, 255, 255), "lower half");
}

TEST_F(GLRendererTest, ABlankTextureShowsWhatIsDrawnIntoItAndIsTransparentBelow) {
    auto texture = Texture2D::createBlank(4, 4);
    texture->setAliasTexParameters();
    const uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    auto drawRows = [&] {
        // The green background shows through wherever the texture is transparent, which tells an
        // untouched row from one that was filled with black.
        renderer().beginFrame(VIEW, Color4F(0, 1, 0, 1));
        Quad quad = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
        renderer().drawQuads({texture.get()}, &quad, 1);
        Image frame = renderer().readPixels();
        renderer().endFrame();
        std::vector<Color4B> rows; // from the texture's top row down
        // Each of the 4 rows is 16 points high, so their middles lie at y = 56, 40, 24 and 8.
        for (int row = 0; row < 4; ++row) rows.push_back(pixel(frame, 32, 56 - row * 16));
        return rows;
    };
    texture->updatePixels(0, 0, 4, 1, red);
    std::vector<Color4B> first = drawRows();
    expectNear(first[0], Color4B(255, 0, 0, 255), "the row drawn into");
    for (int row = 1; row < 4; ++row) expectNear(first[row], Color4B(0, 255, 0, 255), "a row below");

    // The texture has been drawn by now, so this change must reach the picture already on the GPU
    // without disturbing row 0.
    texture->updatePixels(0, 2, 4, 1, red); // a lower row, after the first upload
    std::vector<Color4B> second = drawRows();
    expectNear(second[0], Color4B(255, 0, 0, 255), "the first row drawn into");
    expectNear(second[1], Color4B(0, 255, 0, 255), "the row between");
    expectNear(second[2], Color4B(255, 0, 0, 255), "the row drawn into later");
    expectNear(second[3], Color4B(0, 255, 0, 255), "the last row");
}

TEST_F(GLRendererTest, BlendFunctionsCombineWithTheTarget) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B color; // premultiplied
        Color4B expected;
    };
    // The target is grey, about 128 in each channel. Half red over it gives 128 + 128 × (1 -
    // 128/255) ≈ 192 in red and 0 + 64 in green. Additive red stops at 255. Destination colour ×
    // one gives 128 × 128/255 + 128 ≈ 192 in green.
    const Case cases[] = {
        {"premultiplied alpha, half red", BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 0, 128}, {192, 64, 64, 255}},
        {"additive, red", BlendFunc::ADDITIVE, {255, 0, 0, 255}, {255, 128, 128, 255}},
        {"destination colour × one", {BlendFactor::DST_COLOR, BlendFactor::ONE}, {255, 128, 0, 255}, {255, 192, 128, 255}},
        {"disabled, replaces", BlendFunc::DISABLE, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        // Every case starts from a freshly cleared frame, so no result is blended onto the one
        // before.
        renderer().beginFrame(VIEW, Color4F(0.5f, 0.5f, 0.5f, 1));
        Quad quad = rectQuad(Rect(0, 0, 64, 64), c.color);
        renderer().drawQuads({nullptr, c.blend, nullptr}, &quad, 1);
        Image frame = renderer().readPixels();
        renderer().endFrame();
        expectNear(pixel(frame, 32, 32), c.expected, c.name);
    }
}

TEST_F(GLRendererTest, ClipRectLimitsDrawing) {
    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    renderer().pushClipRect(Rect(0, 0, 64, 128));
    Quad quad = rectQuad(Rect(0, 0, 128, 128), Color4B(0, 255, 0, 255));
    renderer().drawQuads({}, &quad, 1);
    // The clip is popped before the frame is read, so it has to stay attached to the quad that was
    // drawn under it.
    renderer().popClipRect();
    Image frame = renderer().readPixels();
    renderer().endFrame();
    expectNear(pixel(frame, 32, 64), Color4B(0, 255, 0, 255), "inside the clip");
    expectNear(pixel(frame, 96, 64), Color4B(0, 0, 0, 255), "outside the clip");
}

TEST_F(GLRendererTest, AViewOfAnotherShapeIsLetterboxedWithBlackBars) {
    // The drawable is 128 × 128 pixels: a 64 × 128 view fills its middle half, a 128 × 64 view
    // (drawn at scale 1) its middle rows. Each is drawn whole, clipped and cleared inside itself only.
    struct Case {
        Size view;
        Rect clipInView;  // points of the view
        // The 64 × 128 view sits at x 32 to 96, so its clip of x 0 to 32 lands on pixels 32 to 64:
        // 40 is inside it, 88 is in the view but clipped, 16 is in the left bar. The second case
        // is the same with rows, its bar point 112 lying above the view.
        Vec2 insideClip, outsideClip, bar;  // pixels of the drawable
    };
    for (const Case& c : {Case{{64, 128}, {0, 0, 32, 128}, {40, 64}, {88, 64}, {16, 64}},
                          Case{{128, 64}, {0, 0, 128, 32}, {64, 40}, {64, 88}, {64, 112}}}) {
        renderer().beginFrame(c.view, Color4F(0, 0, 1, 1));
        renderer().pushClipRect(c.clipInView);
        // The quad fills the whole view, so whatever is missing from it was cut by the clip.
        Quad quad = rectQuad(Rect(0, 0, c.view.width, c.view.height), Color4B(255, 0, 0, 255));
        renderer().drawQuads({}, &quad, 1);
        renderer().popClipRect();
        Image frame = renderer().readPixels();
        renderer().endFrame();
        ASSERT_EQ(frame.width, WIDTH) << "the whole screen is read, bars included";
        ASSERT_EQ(frame.height, HEIGHT);
        const auto at = [&](Vec2 p) { return pixel(frame, static_cast<int>(p.x), static_cast<int>(p.y)); };
        expectNear(at(c.insideClip), Color4B(255, 0, 0, 255), "the view, inside the clip");
        expectNear(at(c.outsideClip), Color4B(0, 0, 255, 255), "the view, outside the clip: cleared");
        expectNear(at(c.bar), Color4B(0, 0, 0, 255), "a bar");
    }
}

TEST_F(GLRendererTest, RenderTargetThroughAShaderChangesThePicture) {
    auto target = Texture2D::createEmpty(64, 64);
    // The default vertex source is reused, so the fragment source must take its inputs under the
    // names v_texCoord and v_color.
    auto invert = engine::ProgramState::create(engine::ShaderProgram::createWithSources(
        engine::ShaderProgram::getDefault()->getVertexSource(), R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_amount;
out vec4 fragColor;
void main() {
    vec4 c = texture(u_texture, v_texCoord);
    fragColor = vec4(mix(c.rgb, vec3(c.a) - c.rgb, u_amount), c.a) * v_color;
}
)"));
    ASSERT_TRUE(invert);
    // At 1 the shader yields alpha minus colour: opaque red (1, 0, 0, 1) becomes (0, 1, 1, 1).
    // Subtracting from alpha and not from 1 keeps transparent pixels at zero, as premultiplied
    // blending needs.
    invert->setUniformFloat("u_amount", 1.0f);

    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    renderer().pushRenderTarget(target.get(), Color4F(0, 0, 0, 0));
    Quad red = rectQuad(Rect(0, 0, 64, 32), Color4B(255, 0, 0, 255)); // lower half of the target
    renderer().drawQuads({}, &red, 1);
    // While a target is pushed, readPixels reads that target and not the screen, so this has to
    // come before the pop.
    Image offscreen = renderer().readPixels();
    renderer().popRenderTarget();
    // Off-screen pictures are upside down in texture terms: draw with v flipped.
    Quad shown = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
    // After both swaps the bottom corners carry v = 0 and the top ones v = 1, so the red lower
    // half of the target is also the lower half on screen.
    std::swap(shown.bl.texCoord, shown.tl.texCoord);
    std::swap(shown.br.texCoord, shown.tr.texCoord);
    renderer().drawQuads({target.get(), BlendFunc::ALPHA_PREMULTIPLIED, invert.get()}, &shown, 1);
    Image frame = renderer().readPixels();
    renderer().endFrame();

    ASSERT_EQ(offscreen.width, 64);
    expectNear(pixel(offscreen, 32, 16), Color4B(255, 0, 0, 255), "red drawn into the target");
    EXPECT_EQ(pixel(offscreen, 32, 48).a, 0) << "the rest of the target is cleared to transparent";
    expectNear(pixel(frame, 32, 16), Color4B(0, 255, 255, 255), "red inverted to cyan");
    expectNear(pixel(frame, 32, 48), Color4B(0, 0, 0, 255), "transparent stays transparent");
    // A program that fails is replaced by the default one when drawing, so this tells a shader
    // that did not compile from one that computes wrong colours.
    EXPECT_FALSE(invert->getProgram()->hasFailed());
}

// A program state of a copy of the default program.
engine::RefPtr<engine::ProgramState> plainProgram() {
    const engine::ShaderProgram* plain = engine::ShaderProgram::getDefault();
    return engine::ProgramState::create(
        engine::ShaderProgram::createWithSources(plain->getVertexSource(), plain->getFragmentSource()));
}

// A frame with a pass in the middle: a red quad on the left of the screen, under a clip of the
// lower half; an off-screen target drawn white; then, still under the clip, a green quad on the
// right drawn through `program`. The view is `view` points.
void drawFrameWithAPass(engine::Renderer& renderer, Size view, Texture2D* target, engine::ProgramState* program) {
    // The frame is left open with the clip still pushed, so that a caller can read the pixels
    // first. The caller must then call popClipRect and endFrame, in that order.
    renderer.beginFrame(view, Color4F(0, 0, 0, 1));
    renderer.pushClipRect(Rect(0, 0, view.width, view.height / 2));
    // Both screen quads have the full height of the view; it is the clip that removes their upper
    // halves.
    Quad red = rectQuad(Rect(0, 0, view.width / 2, view.height), Color4B(255, 0, 0, 255));
    renderer.drawQuads({}, &red, 1);
    renderer.pushRenderTarget(target, Color4F(0, 0, 0, 0));
    // Covers the whole target, which is 8 × 8 in both callers.
    Quad white = rectQuad(Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255));
    renderer.drawQuads({}, &white, 1);
    renderer.popRenderTarget();
    Quad green = rectQuad(Rect(view.width / 2, 0, view.width / 2, view.height), Color4B(0, 255, 0, 255));
    renderer.drawQuads({nullptr, BlendFunc::ALPHA_PREMULTIPLIED, program}, &green, 1);
}

TEST_F(GLRendererTest, PassInsideAFrameRestoresTheScreensViewportProjectionAndClip) {
    // 64 × 64 points over the 128 × 128 pixels of the window: two pixels per point.
    const Size view(WIDTH / 2, HEIGHT / 2);
    auto target = Texture2D::createEmpty(8, 8);
    auto program = plainProgram();
    program->setUniformFloat("u_unused", 1.0f);
    drawFrameWithAPass(renderer(), view, target.get(), program.get());
    // Asked after the pass was popped, so the scale must be the screen's again: 128 pixels over 64
    // points.
    EXPECT_EQ(renderer().getScreenPixelsPerPoint(), engine::Vec2(2, 2));
    Image frame = renderer().readPixels();
    renderer().popClipRect();
    renderer().endFrame();
    ASSERT_EQ(frame.width, WIDTH);
    expectNear(pixel(frame, 32, 32), Color4B(255, 0, 0, 255), "before the pass: left, lower half");
    expectNear(pixel(frame, 96, 32), Color4B(0, 255, 0, 255), "after it: right, in the screen's pixels");
    // The clip of 64 × 32 points is 128 × 64 pixels, so (126, 62) lies just inside its top right
    // corner. A viewport or projection left over from the 8 × 8 target would not put green there.
    expectNear(pixel(frame, 126, 62), Color4B(0, 255, 0, 255), "up to the edge of the clip");
    expectNear(pixel(frame, 96, 96), Color4B(0, 0, 0, 255), "the clip holds again after the pass");
    expectNear(pixel(frame, 4, 4), Color4B(255, 0, 0, 255), "the target's picture stays off the screen");
}

TEST_F(GLRendererTest, NullRendererCountsAFrameWithAPassAsTheGLRendererDoes) {
    const Size view(WIDTH, HEIGHT);
    auto target = Texture2D::createEmpty(8, 8);
    auto program = plainProgram();
    engine::NullRenderer null;
    // The casts give both pointers one type, without which the list could not be formed; both
    // renderers then run the same frame through the base class.
    for (engine::Renderer* r : {static_cast<engine::Renderer*>(&renderer()), static_cast<engine::Renderer*>(&null)}) {
        drawFrameWithAPass(*r, view, target.get(), program.get());
        r->popClipRect();
        r->endFrame();
    }
    const engine::FrameStats& gl = renderer().getFrameStats();
    const engine::FrameStats& headless = null.getFrameStats();
    // Red, white and green are one call each, because the pass parts the two screen quads. Fixing
    // the GL numbers as well keeps the comparison from passing with two renderers that count
    // nothing.
    EXPECT_EQ(gl.drawCalls, 3u);
    EXPECT_EQ(headless.drawCalls, gl.drawCalls);
    EXPECT_EQ(headless.quads, gl.quads);
    EXPECT_EQ(headless.triangles, gl.triangles);
    EXPECT_EQ(headless.targetSwitches, gl.targetSwitches);
    // Entering the target counts as a switch; going back to the screen does not add another.
    EXPECT_EQ(gl.targetSwitches, 1u);
}

TEST_F(GLRendererTest, BrokenProgramFallsBackToTheDefault) {
    // Neither source compiles, yet the state can still be passed to drawQuads; the failure is
    // reported through hasFailed and the error log.
    auto broken = engine::ProgramState::create(
        engine::ShaderProgram::createWithSources("#version 330 core\nvoid main() { nonsense; }", "also broken"));
    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    Quad quad = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
    renderer().drawQuads({nullptr, BlendFunc::ALPHA_PREMULTIPLIED, broken.get()}, &quad, 1);
    Image frame = renderer().readPixels();
    renderer().endFrame();
    EXPECT_TRUE(broken->getProgram()->hasFailed());
    EXPECT_FALSE(broken->getProgram()->getErrorLog().empty());
    expectNear(pixel(frame, 32, 32), Color4B(255, 255, 255, 255), "drawn with the default program");
}

TEST_F(GLRendererTest, FiveHundredQuadsOfOneTextureAreOneDrawCall) {
    auto sheet = Texture2D::createWithImage(test::solidImage(8, 8, Color4B(255, 255, 255, 255)));
    renderer().beginFrame(VIEW, Color4F(0, 0, 0, 1));
    for (int i = 0; i < 500; ++i) {
        // Integer division puts 100 quads in each of five rows at y = 0, 10, 20, 30 and 40. Quad
        // 450 covers x 50 to 54 and y 40 to 44, where the last check samples. The quad lives for
        // one turn of the loop, so drawQuads must have taken its vertices before it returns.
        Quad quad = rectQuad(Rect(float(i % 100), float(i / 100) * 10, 4, 4), Color4B(255, 255, 0, 255));
        renderer().drawQuads({sheet.get()}, &quad, 1);
    }
    Image frame = renderer().readPixels();
    renderer().endFrame();
    EXPECT_EQ(renderer().getFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().getFrameStats().quads, 500u);
    expectNear(pixel(frame, 50, 42), Color4B(255, 255, 0, 255), "a quad of the last row");
}

TEST_F(GLRendererTest, ScreenshotIsWrittenAsPNG) {
    renderer().beginFrame(VIEW, Color4F(0, 0, 1, 1));
    renderer().endFrame();
    const std::string path = ::testing::TempDir() + "orbolo-gl-shot.png";
    // Saved after endFrame, so the finished frame must still be readable then.
    ASSERT_TRUE(renderer().saveFramebufferToPNG(path));
    auto bytes = std::string();
    {
        // Binary mode keeps the PNG's bytes from being changed by newline translation.
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_TRUE(file);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
    }
    // Decoding the bytes from disk checks the written file itself, both its size and its colour.
    auto image = Image::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, WIDTH);
    expectNear(pixel(*image, 3, 3), Color4B(0, 0, 255, 255), "cleared blue");
    std::remove(path.c_str());
}

} // namespace
