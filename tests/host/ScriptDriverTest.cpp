/*
 * Runs short text scripts through a ScriptDriver and checks their effect on a real Director and
 * scene. The driver advances time through a frame function that counts and ticks, input commands
 * arrive at listeners on the test scene, and failures are written to a stream as script name, line
 * number and reason. The tests combine these three records to show what ran, in which frame, and
 * where a script stopped. The Director is shared by the whole process, so it is reset before and
 * after a test.
 */
#include "ScriptDriver.hpp"

#include "support/TempFolder.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Vec2;

// What a touch listener saw: the phase, where, and on which frame.
struct Seen {
    std::string phase;
    Vec2 location;
    // Compared as a difference between two entries, because the Director has already ticked before
    // the script starts.
    uint64_t frame;
};

class ScriptDriverTest : public testing::Test {
protected:
    // The driver turns seconds into frames with the same step that the Director is ticked with, so
    // script time and game time agree.
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        Director::getInstance()->reset();
        _scene = engine::Scene::create();
        _scene->setName("TestScene");
        Director::getInstance()->runWithScene(_scene);
        // Goes straight to the Director instead of through the driver's frame function, so this
        // frame is not part of _framesRun.
        Director::getInstance()->tick(DT);
        _framesRun = 0;
        // Must come after the scene is created, since the listener is attached to it.
        listenToTouches();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    bool run(const std::string& text) {
        // Drops the messages of an earlier run, so errors() describes the latest script when a
        // test runs several.
        _errors.str("");
        return _driver.run(text, "test.txt", _errors);
    }
    std::string errors() const { return _errors.str(); }

    // Records every touch that reaches the scene.
    void listenToTouches() {
        auto listener = engine::EventListenerTouchOneByOne::create();
        // Builds a callback for one phase. The phase is captured by value as a pointer, which
        // stays valid because the callers pass string literals.
        auto record = [this](const char* phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                _seen.push_back({phase, touch->getLocation(), Director::getInstance()->getTotalFrames()});
            };
        };
        // The recording callback returns nothing, but this one must return a bool, hence the
        // wrapper. Returning true accepts the touch, and the tests then expect its later phases
        // here too.
        listener->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record("began")(touch, event);
            return true;
        };
        listener->onTouchMoved = record("moved");
        listener->onTouchEnded = record("ended");
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene.get());
    }

    // The anchor is the middle of the node, so `position` is also its centre, the point that
    // tap-node is expected to hit. With equal `z`, siblings keep the order in which they were
    // added.
    engine::RefPtr<engine::Node> addNode(engine::Node* parent, const std::string& name, Vec2 position,
                                         engine::Size size, int z = 0) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setPosition(position);
        node->setContentSize(size);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        parent->addChild(node, z);
        return node;
    }

    engine::RefPtr<engine::Scene> _scene;
    std::vector<Seen> _seen;
    int _framesRun = 0;
    std::ostringstream _errors;
    // An empty string from the frame function means the frame ran; other text is an error that
    // stops the script. The function captures the fixture, whose counter it updates.
    ScriptDriver _driver{DT, [this] {
                             ++_framesRun;
                             Director::getInstance()->tick(DT);
                             return std::string();
                         }};
};

} // namespace

TEST_F(ScriptDriverTest, FramesAndWaitRunWholeFrames) {
    // 0.5 s is exactly 30 frames; 0.01 s needs one whole frame; 0 s none.
    ASSERT_TRUE(run("frames 3\nwait 0.5\nwait 0\nwait 0.01\nframes 0")) << errors();
    // 3 + 30 + 0 + 1 + 0 = 34. The wait of 0.01 s is shorter than a frame of about 0.0167 s and is
    // rounded up to one.
    EXPECT_EQ(_framesRun, 34);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScriptDriverTest, TapIsDownThenOneFrameThenUp) {
    ASSERT_TRUE(run("tap 100 200.5")) << errors();
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_EQ(_seen[0].phase, "began");
    EXPECT_EQ(_seen[1].phase, "ended");
    // The touch is held across one tick, so the game gets a frame in which the finger is down.
    EXPECT_EQ(_seen[1].frame, _seen[0].frame + 1);
    EXPECT_EQ(_seen[0].location, Vec2(100, 200.5f));
    EXPECT_EQ(_seen[1].location, Vec2(100, 200.5f));
    EXPECT_EQ(_framesRun, 1);
}

TEST_F(ScriptDriverTest, TouchCommandsFollowOneFinger) {
    ASSERT_TRUE(run("touch-down 10 20\nframes 2\ntouch-move 30 -5\ntouch-up 40 50")) << errors();
    ASSERT_EQ(_seen.size(), 3u);
    EXPECT_EQ(_seen[0].phase, "began");
    EXPECT_EQ(_seen[0].location, Vec2(10, 20));
    EXPECT_EQ(_seen[1].phase, "moved");
    EXPECT_EQ(_seen[1].location, Vec2(30, -5));
    // The two frames between the commands separate the touch's phases: touch-down leaves the
    // finger down until a later command moves or lifts it.
    EXPECT_EQ(_seen[1].frame, _seen[0].frame + 2);
    EXPECT_EQ(_seen[2].phase, "ended");
    EXPECT_EQ(_seen[2].location, Vec2(40, 50));
}

TEST_F(ScriptDriverTest, TapNodeTapsTheCentreOfTheFirstVisibleNodeInDrawingOrder) {
    // A hidden "Play", and a visible one below a hidden parent: neither counts.
    addNode(_scene.get(), "Play", Vec2(5, 5), engine::Size(10, 10))->setVisible(false);
    auto hiddenPanel = addNode(_scene.get(), "Panel", Vec2(0, 0), engine::Size(0, 0));
    hiddenPanel->setVisible(false);
    addNode(hiddenPanel.get(), "Play", Vec2(7, 7), engine::Size(10, 10));
    // A panel moved and scaled holds the "Play" that counts: the last to arrive, but drawn first
    // in the panel for its lower z-order. "Later" (z-order 5) is drawn after the panel.
    auto panel = addNode(_scene.get(), "Panel", Vec2(0, 0), engine::Size(0, 0));
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(Vec2(10, 20));
    panel->setScale(2.0f);
    auto later = addNode(_scene.get(), "Later", Vec2(0, 0), engine::Size(0, 0), 5);
    addNode(later.get(), "Play", Vec2(600, 600), engine::Size(10, 10));
    addNode(panel.get(), "Other", Vec2(1, 1), engine::Size(10, 10));
    // Added before the one that counts, and would win by order of arrival. Its tap would land at
    // (10 + 2 * 300, 20 + 2 * 300) = (610, 620).
    addNode(panel.get(), "Play", Vec2(300, 300), engine::Size(10, 10));
    addNode(panel.get(), "Play", Vec2(100, 200), engine::Size(50, 40), -1);

    ASSERT_TRUE(run("tap-node Play")) << errors();
    ASSERT_EQ(_seen.size(), 2u);
    // The centre is converted to scene coordinates through the panel's scale and position: 10 + 2
    // * 100 = 210 and 20 + 2 * 200 = 420.
    EXPECT_EQ(_seen[0].location, Vec2(210, 420));
    EXPECT_EQ(_seen[1].phase, "ended");
}

// `A/B`: the first visible B below the first visible A, not the first B of the scene.
TEST_F(ScriptDriverTest, TapNodeWithAPathTapsTheFirstVisibleNodeBelowTheFirstVisibleParent) {
    auto first = addNode(_scene.get(), "card", Vec2(0, 0), engine::Size(0, 0));
    addNode(first.get(), "buy", Vec2(5, 5), engine::Size(10, 10))->setVisible(false);
    // Stands in the scene before the second card. A search for the last name alone would stop here
    // and tap (300, 300).
    addNode(_scene.get(), "buy", Vec2(300, 300), engine::Size(10, 10));
    auto second = addNode(_scene.get(), "card", Vec2(0, 0), engine::Size(0, 0));
    addNode(second.get(), "buy", Vec2(100, 100), engine::Size(10, 10));

    // The path settles on the first visible card and does not go on to the second one when that
    // card has no visible "buy".
    EXPECT_FALSE(run("tap-node card/buy"));  // the first card's buy is hidden
    EXPECT_NE(errors().find("no visible node called \"card/buy\""), std::string::npos) << errors();
    // Hiding the first card makes the second the first visible one, so the same path now resolves.
    first->setVisible(false);
    ASSERT_TRUE(run("tap-node card/buy")) << errors();
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_EQ(_seen[0].location, Vec2(100, 100));
    // An empty name at the end, at the start or in the middle of a path is refused as malformed,
    // rather than skipped.
    for (const char* path : {"card/", "/buy", "card//buy"}) {
        EXPECT_FALSE(run(std::string("tap-node ") + path)) << path;
        EXPECT_NE(errors().find("tap-node wants node names"), std::string::npos) << errors();
    }
}

TEST_F(ScriptDriverTest, TapNodeFailsWhenNoVisibleNodeHasTheName) {
    addNode(_scene.get(), "Play", Vec2(5, 5), engine::Size(10, 10))->setVisible(false);
    EXPECT_FALSE(run("frames 1\ntap-node Play\nframes 5"));
    EXPECT_NE(errors().find("test.txt:2: no visible node called \"Play\""), std::string::npos) << errors();
    EXPECT_TRUE(_seen.empty());
    // Whether a node exists is known only when the command runs, so the frame before it has been
    // played, but the five after it are not.
    EXPECT_EQ(_framesRun, 1);
}

TEST_F(ScriptDriverTest, UnknownCommandsAndWrongWordCountsFailBeforeAnythingRuns) {
    EXPECT_FALSE(run("frames 5\n\nbogus 1\nframes 5"));
    EXPECT_EQ(errors(), "test.txt:3: unknown command \"bogus\"\n");
    // The whole script is checked before its first command runs, so even the valid "frames 5"
    // above the mistake has no effect.
    EXPECT_EQ(_framesRun, 0);

    EXPECT_FALSE(run("frames 5\ntap 1 2 3"));
    // The message carries the command's usage text, so the writer sees which words are expected.
    EXPECT_NE(errors().find("test.txt:2: malformed line: use tap X Y"), std::string::npos) << errors();
    EXPECT_EQ(_framesRun, 0);

    EXPECT_FALSE(run("frames 5\ndump \"open"));
    EXPECT_NE(errors().find("test.txt:2: malformed line"), std::string::npos) << errors();
    EXPECT_EQ(_framesRun, 0);
}

TEST_F(ScriptDriverTest, MalformedArgumentsFailNamingTheLine) {
    // Covers wrong signs, fractions where a count is needed, words in place of numbers, and values
    // past the wait limit. "nan" and "inf" deserve their rows because the standard number parsers
    // accept them, though neither is a usable coordinate.
    for (const char* line : {"frames x", "frames -1", "frames 1.5", "wait -1", "wait soon", "wait 1e18", "wait 86400.5",
                             "wait 1e300", "tap a 1", "touch-down 1 nan", "touch-move inf 1",
                             "expect scene = TestScene", "key nokey", "tap-node \"\""}) {
        EXPECT_FALSE(run(std::string("# comment\n") + line)) << line;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(errors().rfind("test.txt:2: malformed line", 0), 0u) << line << ": " << errors();
    }
    EXPECT_EQ(_framesRun, 0);
    EXPECT_TRUE(_seen.empty());
}

// A wait of more than a day of frame time would cover more frames than a count holds: it is
// refused, naming the limit, instead of returning at once.
TEST_F(ScriptDriverTest, WaitsAreBoundedByADay) {
    EXPECT_FALSE(run("wait 1e18"));
    EXPECT_EQ(errors(), "test.txt:1: malformed line: wait wants seconds from 0 to 86400, got \"1e18\"\n");
    // 86400 * 60 = 5184000. As a float, DT is slightly more than 1/60, so a plain division gives a
    // little less than that, and the conversion has to arrive at the whole frame above it. The
    // limit itself is still allowed.
    EXPECT_EQ(_driver.framesFor(86400.0), 5184000u);
    EXPECT_EQ(_framesRun, 0);
}

TEST_F(ScriptDriverTest, AByteOrderMarkStartsNoCommand) {
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow: joined to "frames", \xBF would swallow the "f".
    ASSERT_TRUE(run("\xEF\xBB\xBF" "frames 2\nexpect scene == TestScene")) << errors();
    EXPECT_EQ(_framesRun, 2);
}

TEST_F(ScriptDriverTest, AFailedExpectStopsTheScriptAtItsLine) {
    EXPECT_FALSE(run("frames 1\nexpect scene == TestScene\nexpect scene == MenuScene\nframes 5"));
    EXPECT_EQ(errors(),
              "test.txt:3: expect scene == MenuScene failed: scene is \"TestScene\"\n");
    EXPECT_EQ(_framesRun, 1);
}

TEST_F(ScriptDriverTest, DumpWritesEverySectionThatApplies) {
    TempFolder folder;
    // A section is a name and a function that computes its value. The empty Value below means that
    // the section does not apply at the moment.
    _driver.getStateDump().addSection("coins", [] { return engine::Value(200); });
    _driver.getStateDump().addSection("board", [] { return engine::Value(); });
    _driver.getStateDump().addSection("popups", [] { return engine::Value(engine::ValueVector{"PausePopup"}); });
    // The folder name contains a blank, so the script has to put the path in quotes to keep it one
    // word.
    std::string path = folder.file("sub folder/state.json");

    ASSERT_TRUE(run("dump \"" + path + "\"\nexpect coins == 200\nexpect popups.length == 1")) << errors();
    std::ifstream file(path);
    nlohmann::json state = nlohmann::json::parse(file);
    // "scene" is there without being added by the test, and "board" is absent rather than null.
    EXPECT_EQ(state, nlohmann::json::parse(R"({"coins": 200, "popups": ["PausePopup"], "scene": "TestScene"})"));

    // expect reads the same collected state as dump, so a section left out fails like a misspelt
    // field.
    EXPECT_FALSE(run("expect board.mode == classic"));
    EXPECT_NE(errors().find("the state has no board.mode"), std::string::npos) << errors();
}

TEST_F(ScriptDriverTest, DumpFailsWhenTheFileCannotBeWritten) {
    TempFolder folder;
    // A regular file takes the place of the parent folder, so the path below it cannot be opened.
    std::ofstream(folder.file("plain")) << "a file, not a folder";
    EXPECT_FALSE(run("dump " + folder.file("plain/state.json")));
    EXPECT_NE(errors().find("test.txt:1: cannot write the state"), std::string::npos) << errors();
}

TEST_F(ScriptDriverTest, GamePartsAddCommandsAndReplaceSections) {
    std::vector<std::string> shots;
    // The entry holds the usage text, the smallest and largest number of arguments, and the
    // handler. `shots` is captured by reference and the command stays in _driver after this body
    // returns, so no script may use it later.
    _driver.addCommand("shoot", {"shoot DEG", 1, 1, [&](ScriptDriver& driver, const ScriptDriver::Arguments& args) {
                                     auto degrees = ScriptDriver::toNumber(args[0]);
                                     // The handler returns the bare reason; the driver puts the
                                     // script's name and line in front of it.
                                     if (!degrees) return std::string("malformed line: shoot wants degrees");
                                     shots.push_back(args[0]);
                                     // Passing on the result of runFrames lets a frame that fails
                                     // stop the script at this command.
                                     return driver.runFrames(2);
                                 }});
    _driver.getStateDump().addSection("coins", [] { return engine::Value(1); });
    // Adding a section under a name already in use replaces the earlier one, so the later expect
    // sees 2.
    _driver.getStateDump().addSection("coins", [] { return engine::Value(2); });
    EXPECT_TRUE(_driver.hasCommand("shoot"));

    ASSERT_TRUE(run("shoot 45\nshoot -30.5\nexpect coins == 2")) << errors();
    EXPECT_EQ(shots, (std::vector<std::string>{"45", "-30.5"}));
    // Two shots of two frames each.
    EXPECT_EQ(_framesRun, 4);

    // Fails on the argument count, before the handler is called. "shoot up" below has the right
    // count and is refused by the handler itself.
    EXPECT_FALSE(run("shoot"));
    EXPECT_NE(errors().find("use shoot DEG"), std::string::npos) << errors();
    EXPECT_FALSE(run("shoot up"));
    EXPECT_NE(errors().find("test.txt:1: malformed line: shoot wants degrees"), std::string::npos) << errors();

    _driver.getStateDump().removeSection("coins");
    EXPECT_FALSE(run("expect coins == 2"));
}

TEST_F(ScriptDriverTest, FramesFailOnceTheGameHasEnded) {
    _driver.addCommand("quit", {"quit", 0, 0, [](ScriptDriver&, const ScriptDriver::Arguments&) {
                                    Director::getInstance()->end();
                                    return std::string();
                                }});
    EXPECT_FALSE(run("frames 2\nquit\nexpect scene == TestScene\nframes 1"));
    EXPECT_EQ(errors(), "test.txt:4: the game has ended\n");
    EXPECT_EQ(_framesRun, 2);
}

TEST_F(ScriptDriverTest, AFrameThatCannotRunFailsTheScript) {
    // A driver of its own, because this frame function fails at once with a reason. That reason
    // must reach the error stream unchanged behind the name "s" and the line.
    ScriptDriver driver(DT, [] { return std::string("the window was closed"); });
    std::ostringstream errors;
    EXPECT_FALSE(driver.run("frames 1", "s", errors));
    EXPECT_EQ(errors.str(), "s:1: the window was closed\n");
}

TEST_F(ScriptDriverTest, ScreenshotsNeedATaker) {
    EXPECT_FALSE(run("screenshot shot.png"));
    // Without a taker the command is known but fails, and the message points to the option that
    // provides one.
    EXPECT_NE(errors().find("--offscreen"), std::string::npos) << errors();

    std::vector<std::string> paths;
    // The taker follows the driver's usual convention: empty text for success, otherwise the
    // reason.
    _driver.setScreenshotTaker([&](const std::string& path) {
        paths.push_back(path);
        return path == "bad.png" ? std::string("cannot write") : std::string();
    });
    EXPECT_TRUE(run("screenshot \"a b.png\"")) << errors();
    EXPECT_FALSE(run("screenshot bad.png"));
    EXPECT_EQ(errors(), "test.txt:1: cannot write\n");
    // The quoted path arrives without its quotes and with its blank kept. The failed call is
    // listed too, since the taker was reached.
    EXPECT_EQ(paths, (std::vector<std::string>{"a b.png", "bad.png"}));
}

TEST_F(ScriptDriverTest, KeyPressesAndReleasesTheKey) {
    using KeyCode = engine::EventKeyboard::KeyCode;
    std::vector<std::pair<KeyCode, bool>> keys;
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, engine::Event*) { keys.emplace_back(code, true); };
    listener->onKeyReleased = [&](KeyCode code, engine::Event*) { keys.emplace_back(code, false); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene.get());

    // One key command gives a press followed by a release, so two commands make four entries. The
    // names are matched without regard to case.
    ASSERT_TRUE(run("key Escape\nkey f12")) << errors();
    EXPECT_EQ(keys, (std::vector<std::pair<KeyCode, bool>>{
                        {KeyCode::ESCAPE, true}, {KeyCode::ESCAPE, false}, {KeyCode::F12, true}, {KeyCode::F12, false}}));
}

TEST_F(ScriptDriverTest, RunFileReadsThePathAsGiven) {
    TempFolder folder;
    std::ofstream(folder.file("empty.txt")).close();
    std::ofstream(folder.file("two.txt")) << "frames 2\n";
    std::ostringstream errors;
    // A file without commands is a valid script that succeeds and runs no frames.
    EXPECT_TRUE(_driver.runFile(folder.file("empty.txt"), errors));
    EXPECT_TRUE(_driver.runFile(folder.file("two.txt"), errors));
    EXPECT_EQ(_framesRun, 2);
    EXPECT_FALSE(_driver.runFile(folder.file("missing.txt"), errors));
    // A folder exists but cannot be read as a script, so it fails as the missing file does.
    EXPECT_FALSE(_driver.runFile(folder.path(), errors));
    // Searches rather than compares, because both failed calls were given this same stream.
    EXPECT_NE(errors.str().find("missing.txt: cannot read the script"), std::string::npos) << errors.str();
}
