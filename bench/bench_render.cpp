// One frame of a busy board: 1,000 sprites of one sheet and 100 number labels whose text
// changes every frame, drawn by the null and by the GL back end. Reports draw calls and quads
// per frame next to the time.
#include "HiddenGLWindow.hpp"

#include "engine/base/Random.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int SPRITES = 1000;
constexpr int LABELS = 100;
constexpr const char* FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const engine::Size VIEW(720, 1280);

// The board: sprites showing four frames of one 256 × 256 sheet, labels above them.
struct Board {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    std::vector<engine::Label*> labels;
    int frame = 0;

    Board() {
        engine::setRandomSeed(5);
        engine::Image picture;
        picture.width = picture.height = 256;
        picture.pixels.assign(256 * 256 * 4, 200);
        auto sheet = engine::Texture2D::createWithImage(std::move(picture));
        for (int i = 0; i < SPRITES; ++i) {
            const float cell = float(i % 4) * 64;
            auto sprite = engine::Sprite::createWithTexture(sheet, engine::Rect(cell, 0, 64, 64));
            sprite->setPosition(engine::random_real(0, VIEW.width), engine::random_real(0, VIEW.height));
            sprite->setRotation(engine::random_real(0, 360));
            root->addChild(sprite, 0);
        }
        for (int i = 0; i < LABELS; ++i) {
            auto label = engine::Label::createWithTTF(std::to_string(i), FONT, 60);
            if (!label) continue;
            label->setPosition(float(i % 7) * 100 + 50, float(i / 7) * 90 + 40);
            label->enableShadow();
            labels.push_back(label.get());
            root->addChild(label, 1);
        }
    }

    // Changes every label's text, then draws the frame.
    void frameWith(engine::Renderer& renderer) {
        ++frame;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setString(std::to_string((frame * 7 + int(i) * 13) % 5000));
        renderer.beginFrame(VIEW, engine::Color4F(0.02f, 0.02f, 0.12f, 1));
        root->visit(renderer, engine::AffineTransform::IDENTITY, true);
        renderer.endFrame();
    }
};

void report(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["quads"] = renderer.getFrameStats().quads;
}

void BM_FrameNullRenderer(benchmark::State& state) {
    Board board;
    if (board.labels.size() != LABELS) state.SkipWithError("font missing");
    engine::NullRenderer renderer;
    for (auto _ : state) board.frameWith(renderer);
    report(state, renderer);
}
BENCHMARK(BM_FrameNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_FrameGLRenderer(benchmark::State& state) {
    HiddenGLWindow window(VIEW);
    if (!window.ready(state)) return;
    engine::GLRenderer* renderer = window.renderer.get();
    Board board;
    for (auto _ : state) {
        board.frameWith(*renderer);
        renderer->readPixels(); // waits for the GPU, so the frame's whole cost is measured
    }
    report(state, *renderer);
}
BENCHMARK(BM_FrameGLRenderer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
