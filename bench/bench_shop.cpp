// One whole frame of the main menu on its shop page, skins panel shown: the header, the footer
// and the twenty skin cards in their clipped list (the in-use card's ball turning), drawn by the
// GL back end (with the GPU waited for) and by the null back end. Reports draw calls and quads
// per frame: the cards' pictures are frames of one sheet, their texts of three fonts.

#include "BenchGame.hpp"
#include "HiddenGLWindow.hpp"

#include "economy/ShopLayout.hpp"
#include "profile/GameParams.hpp"
#include "ui/MenuScene.hpp"

#include "engine/core/Director.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const engine::Size VIEW(720, 1280);

/// The menu of a fresh profile on its shop page, skins panel shown, drawn by `renderer`.
struct ShopPage {
    BenchProfile profile;
    engine::RefPtr<engine::Scene> scene;
    ShopLayout* page = nullptr;

    explicit ShopPage(engine::Renderer* renderer) : profile(VIEW, renderer) {
        engine::Director* director = engine::Director::getInstance();
        GameParams::getInstance()->checkIphoneX(VIEW);  // loads the sprite sheets
        // A returning player's menu: no first-run hint over the page.
        engine::UserDefault::getInstance()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
        scene = MenuScene::createScene();
        if (!scene) return;
        director->runWithScene(scene);
        director->tick(FRAME);
        auto* menu = engine::layout::find<MenuScene>(scene.get(), MenuScene::NODE_NAME);
        menu->menuShopCallback();
        page = menu->getShopPage();
        page->menuBallCallback();
        for (int i = 0; i < 60; ++i) director->tick(FRAME);
    }

};

void report(benchmark::State& state, const engine::Renderer& renderer) {
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["quads"] = renderer.getFrameStats().quads;
}

void BM_ShopSkinsPanelFrameGL(benchmark::State& state) {
    HiddenGLWindow window(VIEW);
    if (!window.ready(state)) return;
    engine::GLRenderer* renderer = window.renderer.get();
    ShopPage shop(renderer);
    if (!shop.page) {
        state.SkipWithError("the menu could not be built");
        return;
    }
    for (auto _ : state) {
        engine::Director::getInstance()->tick(FRAME);
        renderer->readPixels();  // waits for the GPU, so the frame's whole cost is measured
    }
    report(state, *renderer);
}
BENCHMARK(BM_ShopSkinsPanelFrameGL)->Unit(benchmark::kMillisecond);

void BM_ShopSkinsPanelFrameNull(benchmark::State& state) {
    engine::NullRenderer renderer;
    ShopPage shop(&renderer);
    if (!shop.page) {
        state.SkipWithError("the menu could not be built");
        return;
    }
    for (auto _ : state) engine::Director::getInstance()->tick(FRAME);
    report(state, renderer);
}
BENCHMARK(BM_ShopSkinsPanelFrameNull)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
