// The built-in commands of the script driver.
#include "Expectation.hpp"
#include "KeyNames.hpp"
#include "ScriptDriver.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <string>

namespace {

using Arguments = ScriptDriver::Arguments;

// A touch command: one point, handed to `touch`.
ScriptDriver::Command touchCommand(const char* usage, void (ScriptDriver::*touch)(engine::Vec2)) {
    return {usage, 2, 2, [usage, touch](ScriptDriver& driver, const Arguments& arguments) -> std::string {
                auto point = ScriptDriver::toPoint(arguments[0], arguments[1]);
                if (!point) return std::string("malformed line: X and Y must be numbers: ") + usage;
                (driver.*touch)(*point);
                return {};
            }};
}

// The centre of `node` on screen, in view points.
engine::Vec2 centreOnScreen(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool isOnScreen(engine::Vec2 point) {
    engine::Size view = engine::Director::getInstance()->getVisibleSize();
    return point.x >= 0 && point.y >= 0 && point.x <= view.width && point.y <= view.height;
}

// The first visible node called `name` at or below `node` whose centre is on screen, depth first
// in drawing order; a hidden node hides its whole subtree. (The menu's pages hold nodes of the
// same name; only the page on show has them on screen.)
engine::Node* findVisibleNode(engine::Node* node, const std::string& name) {
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name && isOnScreen(centreOnScreen(child.get()))) return child.get();
        if (engine::Node* found = findVisibleNode(child.get(), name)) return found;
    }
    return nullptr;
}

std::string frames(ScriptDriver& driver, const Arguments& arguments) {
    auto count = ScriptDriver::toCount(arguments[0]);
    if (!count) return "malformed line: frames wants a whole number, got \"" + arguments[0] + "\"";
    return driver.runFrames(*count);
}

std::string wait(ScriptDriver& driver, const Arguments& arguments) {
    auto seconds = ScriptDriver::toSeconds(arguments[0]);
    if (!seconds) return ScriptDriver::malformedSeconds("wait", arguments[0]);
    return driver.runFrames(driver.framesFor(*seconds));
}

std::string tap(ScriptDriver& driver, const Arguments& arguments) {
    auto point = ScriptDriver::toPoint(arguments[0], arguments[1]);
    if (!point) return "malformed line: X and Y must be numbers: tap X Y";
    return driver.tap(*point);
}

// `tap-node A/B/...`: the first visible A, then the first visible B below it, and so on.
std::string tapNode(ScriptDriver& driver, const Arguments& arguments) {
    const std::string& path = arguments[0];
    engine::Node* node = StateDump::sceneOnShow();
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Most nodes have no name: an empty one would tap whatever comes first.
        if (name.empty()) return "malformed line: tap-node wants node names, got \"" + path + "\"";
        node = node ? findVisibleNode(node, name) : nullptr;
        if (!node) return "no visible node called \"" + path + "\" in the running scene";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return driver.tap(centreOnScreen(node));
}

std::string key(ScriptDriver&, const Arguments& arguments) {
    auto code = keyCodeFromName(arguments[0]);
    if (!code) return "malformed line: unknown key \"" + arguments[0] + "\"";
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(*code);
    dispatcher->dispatchKeyReleased(*code);
    return {};
}

std::string dump(ScriptDriver& driver, const Arguments& arguments) {
    std::string json = StateDump::toJson(driver.getStateDump().collect());
    if (!engine::FileUtils::getInstance()->writeStringToFile(json, arguments[0])) {
        return "cannot write the state to \"" + arguments[0] + "\"";
    }
    return {};
}

std::string expect(ScriptDriver& driver, const Arguments& arguments) {
    std::string error;
    auto expectation = Expectation::parse(arguments, error);
    if (!expectation) return "malformed line: " + error;
    return expectation->check(driver.getStateDump().collect());
}

std::string screenshot(ScriptDriver& driver, const Arguments& arguments) { return driver.screenshot(arguments[0]); }

} // namespace

void ScriptDriver::addBuiltInCommands() {
    addCommand("frames", {"frames N", 1, 1, frames});
    addCommand("wait", {"wait SECONDS", 1, 1, wait});
    addCommand("touch-down", touchCommand("touch-down X Y", &ScriptDriver::touchDown));
    addCommand("touch-move", touchCommand("touch-move X Y", &ScriptDriver::touchMove));
    addCommand("touch-up", touchCommand("touch-up X Y", &ScriptDriver::touchUp));
    addCommand("tap", {"tap X Y", 2, 2, ::tap});
    addCommand("tap-node", {"tap-node NAME[/NAME...]", 1, 1, tapNode});
    addCommand("key", {"key NAME", 1, 1, key});
    addCommand("dump", {"dump FILE", 1, 1, dump});
    addCommand("expect", {"expect PATH OP VALUE", 3, 3, expect});
    addCommand("screenshot", {"screenshot FILE", 1, 1, ::screenshot});
}
