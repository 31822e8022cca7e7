/*
 * Checks how the game's state is collected from named sections and written as JSON. Sections are
 * functions that run when the state is taken, and one that returns an empty Value is left out. The
 * scene section comes built in and reads the shared Director, which the fixture therefore resets
 * around a test.
 */
#include "StateDump.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionScene.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

using engine::Director;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

engine::RefPtr<engine::Scene> namedScene(const std::string& name) {
    auto scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

class StateDumpTest : public testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

} // namespace

TEST_F(StateDumpTest, JsonKeepsEveryKindOfValue) {
    ValueMap board;
    board["grid"] = ValueVector{Value(ValueVector{1, 0}), Value(ValueVector{})};
    board["launcherX"] = 640.25;
    board["fast"] = true;
    board["empty"] = ValueMap{};
    board["nothing"] = Value();
    // JSON has no way to write NaN, so it must come out as null to keep the text parseable.
    board["broken"] = std::numeric_limits<double>::quiet_NaN();
    // 2^40 = 1099511627776 does not fit in 32 bits, so this shows that wide integers keep their
    // digits.
    ValueMap state{{"board", board}, {"coins", static_cast<int64_t>(1) << 40}, {"scene", "Menu \"Scene\""}};

    std::string json = StateDump::toJson(state);
    EXPECT_EQ(json.back(), '\n');
    // Both sides are parsed first, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(json), nlohmann::json::parse(R"({
        "board": {"grid": [[1, 0], []], "launcherX": 640.25, "fast": true, "empty": {},
                  "nothing": null, "broken": null},
        "coins": 1099511627776,
        "scene": "Menu \"Scene\""})"));
}

TEST_F(StateDumpTest, SectionsThatDoNotApplyAreLeftOut) {
    StateDump dump;
    EXPECT_TRUE(dump.hasSection("scene"));
    int coins = 5;
    // Captured by reference, so the change to 7 further down shows up in the next collect().
    dump.addSection("coins", [&] { return Value(coins); });
    dump.addSection("board", [] { return Value(); });
    EXPECT_TRUE(dump.hasSection("board"));

    // No scene runs yet: no `scene` either.
    EXPECT_EQ(dump.collect(), (ValueMap{{"coins", 5}}));
    coins = 7; // sections are computed when the state is taken
    Director::getInstance()->runWithScene(namedScene("MenuScene"));
    Director::getInstance()->tick(1.0f / 60);
    EXPECT_EQ(dump.collect(), (ValueMap{{"coins", 7}, {"scene", "MenuScene"}}));

    // The built-in section can be removed like an added one, although a scene is still running.
    dump.removeSection("scene");
    EXPECT_FALSE(dump.hasSection("scene"));
    EXPECT_EQ(dump.collect(), (ValueMap{{"coins", 7}}));
}

TEST_F(StateDumpTest, DuringATransitionTheSceneIsTheOneComingIn) {
    Director* director = Director::getInstance();
    director->runWithScene(namedScene("MenuScene"));
    director->tick(1.0f / 60);
    auto game = namedScene("GamePlayScene");
    director->replaceScene(engine::TransitionScene::create(1.0f, game));
    // One tick of 1/60 s leaves the transition of 1 s far from done.
    director->tick(1.0f / 60);
    // While it lasts, the running scene is not the game scene, so the dump must look past
    // getRunningScene() to name the scene coming in.
    ASSERT_NE(director->getRunningScene(), game.get());
    EXPECT_EQ(StateDump::sceneOnShow(), game.get());
    EXPECT_EQ(StateDump::sceneName(), Value("GamePlayScene"));
}
