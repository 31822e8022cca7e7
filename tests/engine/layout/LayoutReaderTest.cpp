/*
 * Checks that LayoutReader turns JSON text into a tree of engine nodes, or into nothing plus a
 * reason. The fixture provides the pictures, font and sprite frame that the layouts refer to;
 * `build` parses a text that must succeed, while `writeLayout` puts one on disk for the tests that
 * load by path. The tests go from node types through common and type-specific keys to the
 * arrangement inside containers, then to a long table of malformed input. Most of them fetch nodes
 * from the finished tree by name and type with `layout::find`.
 */
#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrame.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CheckBox.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LoadingBar.hpp"
#include "engine/ui/PageView.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "support/UiFixture.hpp"
#include "engine/ui/VBox.hpp"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using layout::find;
using layout::LayoutReader;

namespace {

// A resource root with pictures, a font and the sprite frame "sheet/piece.png" (50 × 20).
class LayoutReaderTest : public UiFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since the frame added next is cut from a picture that it
        // supplies.
        UiFixture::SetUp();
        // The frame measures 50 × 20, the size later expected of a button that uses it and states
        // no size of its own.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("pictures/bar.png", Rect(10, 0, 50, 20)),
                                                        "sheet/piece.png");
    }

    /// Writes `text` as the layout file `name` of the resource root.
    void writeLayout(const std::string& name, const std::string& text) {
        // Names such as "layouts/Scene/menu.layout" lie in subfolders, and an ofstream creates no
        // folders.
        std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
        std::ofstream(folder.file(name)) << text;
    }

    /// The tree of `text`; fails the test with the reader's reason when there is none.
    RefPtr<Node> build(const std::string& text) {
        // The reason is printed if the tree is missing, and must be empty if it is there. The
        // check is not fatal, so a null root can be returned, and callers assert on it before
        // using it.
        std::string error;
        RefPtr<Node> root = LayoutReader::loadFromString(text, &error);
        EXPECT_TRUE(root) << error;
        EXPECT_TRUE(error.empty());
        return root;
    }
};

// One child for each node type, with few keys beyond those the type needs. The camera has no name
// on purpose: the test below looks for it as "Camera", the name it gets by itself.
const char* EVERY_TYPE = R"({
  "type": "scene", "name": "Scene",
  "children": [
    {"type": "node", "name": "node"},
    {"type": "layer", "name": "layer"},
    {"type": "camera"},
    {"type": "layercolor", "name": "layercolor", "size": [50, 60], "color": [10, 20, 30], "opacity": 128},
    {"type": "sprite", "name": "sprite", "picture": {"file": "pictures/box.png"}},
    {"type": "label", "name": "label", "text": "Hi", "font": "fonts/text.ttf", "fontSize": 40},
    {"type": "text", "name": "text", "text": "Hi", "font": "fonts/text.ttf", "fontSize": 40},
    {"type": "image", "name": "image", "picture": {"frame": "sheet/piece.png"}},
    {"type": "button", "name": "button", "normal": {"file": "pictures/button.png"}},
    {"type": "checkbox", "name": "checkbox", "background": {"file": "pictures/box.png"},
     "cross": {"file": "pictures/cross.png"}},
    {"type": "loadingbar", "name": "loadingbar", "picture": {"file": "pictures/bar.png"}},
    {"type": "panel", "name": "panel"},
    {"type": "hbox", "name": "hbox"},
    {"type": "vbox", "name": "vbox"},
    {"type": "scrollview", "name": "scrollview"},
    {"type": "pageview", "name": "pageview"}
  ]
})";

TEST_F(LayoutReaderTest, EveryNodeTypeIsBuilt) {
    RefPtr<Node> root = build(EVERY_TYPE);
    ASSERT_TRUE(root);
    EXPECT_TRUE(dynamic_cast<Scene*>(root.get()));
    // Pairs a child's name with a test of its class. Where one class derives from another, a plain
    // cast would accept both, so "layer" rules out LayerColor, "panel" rules out ScrollView and
    // "scrollview" rules out PageView. "node" compares the exact type, because the others are
    // nodes too. A missing child is null and fails its test.
    const std::vector<std::pair<const char*, std::function<bool(Node*)>>> types = {
        {"node", [](Node* n) { return n && typeid(*n) == typeid(Node); }},
        {"layer", [](Node* n) { return dynamic_cast<Layer*>(n) && !dynamic_cast<LayerColor*>(n); }},
        {"Camera", [](Node* n) { return dynamic_cast<layout::CameraNode*>(n); }},
        {"layercolor", [](Node* n) { return dynamic_cast<LayerColor*>(n); }},
        {"sprite", [](Node* n) { return dynamic_cast<Sprite*>(n); }},
        {"label", [](Node* n) { return dynamic_cast<Label*>(n); }},
        {"text", [](Node* n) { return dynamic_cast<ui::Text*>(n); }},
        {"image", [](Node* n) { return dynamic_cast<ui::ImageView*>(n); }},
        {"button", [](Node* n) { return dynamic_cast<ui::Button*>(n); }},
        {"checkbox", [](Node* n) { return dynamic_cast<ui::CheckBox*>(n); }},
        {"loadingbar", [](Node* n) { return dynamic_cast<ui::LoadingBar*>(n); }},
        {"panel", [](Node* n) { return dynamic_cast<ui::Layout*>(n) && !dynamic_cast<ui::ScrollView*>(n); }},
        {"hbox", [](Node* n) { return dynamic_cast<ui::HBox*>(n); }},
        {"vbox", [](Node* n) { return dynamic_cast<ui::VBox*>(n); }},
        {"scrollview", [](Node* n) { return dynamic_cast<ui::ScrollView*>(n) && !dynamic_cast<ui::PageView*>(n); }},
        {"pageview", [](Node* n) { return dynamic_cast<ui::PageView*>(n); }},
    };
    for (const auto& [name, isRightType] : types) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isRightType(root->getChildByName(name)));
    }
    // The table has as many rows as the layout has children, so the scene may hold nothing beyond
    // what was listed.
    EXPECT_EQ(root->getChildrenCount(), types.size());

    // Takes out the camera node and leaves the other children in place, hence a count of one less.
    layout::removeCameras(root.get());
    EXPECT_FALSE(root->getChildByName("Camera"));
    EXPECT_EQ(root->getChildrenCount(), types.size() - 1);
}

TEST_F(LayoutReaderTest, CommonKeysAreApplied) {
    RefPtr<Node> root = build(R"({
      "type": "node", "name": "Canvas", "tag": 7, "position": [640, 1136.5], "anchor": [0.5, 1],
      "size": [1280, 2272], "scale": 0.5, "scaleY": 0.25, "rotation": -30, "color": [200, 100, 50],
      "opacity": 40, "visible": false, "cascadeOpacity": true, "cascadeColor": true,
      "children": [{"type": "node", "name": "front", "z": 5}, {"type": "node", "name": "back", "z": -2}]
    })");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "Canvas");
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getPosition(), Vec2(640, 1136.5f));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(root->getContentSize(), Size(1280, 2272));
    // "scale" sets both axes and "scaleY" then replaces one of them: 0.5 remains for x and 0.25
    // holds for y.
    EXPECT_FLOAT_EQ(root->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 0.25f);
    EXPECT_FLOAT_EQ(root->getRotation(), -30.0f);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(root->getColor(), (Color3B{200, 100, 50}));
    EXPECT_EQ(root->getOpacity(), 40);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_TRUE(root->isCascadeColorEnabled());
    // The layout lists "front" (z 5) before "back" (z -2), so the order checked next comes from
    // the z values and not from the text.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "back") << "children are in drawing order";
    EXPECT_EQ(root->getChildren()[1]->getLocalZOrder(), 5);
}

TEST_F(LayoutReaderTest, NodesAreFoundByNameAnywhereInTheTree) {
    writeLayout("layouts/Scene/menu.layout", R"({
      "type": "scene", "children": [{"type": "node", "name": "Canvas", "children": [
        {"type": "node", "name": "footer", "children": [
          {"type": "button", "name": "quest", "normal": {"file": "pictures/button.png"}, "children": [
            {"type": "sprite", "name": "active", "picture": {"file": "pictures/box.png"}}]}]},
        {"type": "pageview", "name": "pages", "size": [300, 400], "children": [
          {"type": "panel", "children": [
            {"type": "scrollview", "name": "list", "size": [300, 400], "children": [
              {"type": "label", "name": "deep", "text": "x", "font": "fonts/text.ttf", "fontSize": 20}]}]}]}]}]
    })");
    std::string error;
    RefPtr<Node> root = LayoutReader::load("layouts/Scene/menu.layout", &error);
    ASSERT_TRUE(root) << error;
    // A name is searched through the whole subtree, here two levels below "Canvas". The search can
    // also start from a node found earlier, as the next lookup does with `quest`.
    ui::Button* quest = find<ui::Button>(root.get(), "quest");
    ASSERT_TRUE(quest);
    EXPECT_TRUE(find<Sprite>(quest, "active"));
    EXPECT_TRUE(find<Label>(root.get(), "deep"));
    // Children of a scroll view are placed in its inner container, the part that moves, so that
    // container is the label's parent and not the scroll view itself.
    EXPECT_EQ(find<Label>(root.get(), "deep")->getParent(),
              find<ui::ScrollView>(root.get(), "list")->getInnerContainer());
    // The panel listed under the page view becomes a page, though it has no name.
    EXPECT_EQ(find<ui::PageView>(root.get(), "pages")->getPageCount(), 1u);
    // The node exists but is a Label; a name that matches with the wrong type gives null, not a
    // miscast pointer.
    EXPECT_FALSE(find<ui::Button>(root.get(), "deep")) << "wrong type";
    EXPECT_FALSE(find(root.get(), "nowhere"));
    EXPECT_EQ(find(root.get(), "Canvas"), root->getChildByName("Canvas"));
    Node* canvas = root->getChildByName("Canvas");
    EXPECT_EQ(find(canvas, "Canvas"), canvas) << "the root itself counts";
    // A null root gives null, so the result of a failed load can be passed straight in.
    EXPECT_FALSE(find(nullptr, "Canvas"));
}

TEST_F(LayoutReaderTest, PicturesTextsAndWidgetsTakeTheirOwnKeys) {
    RefPtr<Node> root = build(R"({"type": "node", "children": [
      {"type": "sprite", "name": "stretched", "picture": {"frame": "sheet/piece.png"}, "size": [100, 40]},
      {"type": "label", "name": "label", "text": "Hello", "font": "fonts/text.ttf", "fontSize": 30,
       "textColor": [250, 20, 30], "hAlign": "center", "vAlign": "bottom", "size": [400, 200],
       "shadow": {"color": [30, 30, 30, 100], "offset": [0, -16], "blur": 1}},
      {"type": "text", "name": "text", "text": "Hi", "font": "fonts/text.ttf", "fontSize": 30,
       "textColor": [1, 2, 3, 4], "margin": [1, 2, 3, 4], "touchEnabled": true},
      {"type": "button", "name": "button", "normal": {"frame": "sheet/piece.png"},
       "pressed": {"file": "pictures/button_pressed.png"}, "disabled": {"file": "pictures/button_disabled.png"},
       "title": {"text": "PLAY", "font": "fonts/text.ttf", "fontSize": 24, "color": [9, 8, 7]},
       "pressedZoom": true, "zoomScale": 0.2, "enabled": false, "tag": 3},
      {"type": "checkbox", "name": "checkbox", "background": {"file": "pictures/box.png"},
       "cross": {"frame": "sheet/piece.png"}, "selected": true},
      {"type": "loadingbar", "name": "bar", "picture": {"file": "pictures/bar.png"}, "percent": 25,
       "direction": "right"},
      {"type": "layercolor", "name": "shade", "color": [30, 30, 30], "opacity": 130, "size": [10, 20]}
    ]})");
    ASSERT_TRUE(root);
    // The frame is 50 × 20; the "size" key stretches the sprite to twice that in each direction.
    EXPECT_EQ(find<Sprite>(root.get(), "stretched")->getContentSize(), Size(100, 40));

    Label* label = find<Label>(root.get(), "label");
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30.0f);
    // A text colour of three numbers is opaque: alpha becomes 255. The text node below gives four
    // numbers, and its alpha is the fourth.
    EXPECT_EQ(label->getTextColor(), Color4B(250, 20, 30, 255));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getDimensions(), Size(400, 200));
    EXPECT_TRUE(label->isShadowEnabled());

    ui::Text* text = find<ui::Text>(root.get(), "text");
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 4));
    EXPECT_EQ(text->getLayoutMargin(), ui::Margin(1, 2, 3, 4));
    EXPECT_TRUE(text->isTouchEnabled());

    ui::Button* button = find<ui::Button>(root.get(), "button");
    // No "size" was given, so the button takes that of its normal picture, the 50 × 20 frame.
    EXPECT_EQ(button->getContentSize(), Size(50, 20));
    EXPECT_EQ(button->getTitleText(), "PLAY");
    // Fatal, because the title checks that follow make sense only if the "title" object created a
    // label.
    ASSERT_TRUE(button->getTitleLabel());
    EXPECT_EQ(button->getTitleColor(), (Color3B{9, 8, 7}));
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
    EXPECT_FALSE(button->isEnabled());
    // "enabled": false has to change the picture on show as well as the state, so the disabled
    // renderer is the visible one.
    EXPECT_EQ(button->getShownRenderer(), button->getDisabledRenderer());
    // Keys common to all nodes work on widgets too, beside their own.
    EXPECT_EQ(button->getTag(), 3);

    EXPECT_TRUE(find<ui::CheckBox>(root.get(), "checkbox")->isSelected());
    ui::LoadingBar* bar = find<ui::LoadingBar>(root.get(), "bar");
    EXPECT_FLOAT_EQ(bar->getPercent(), 25.0f);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
    // For a colour layer, "color", "opacity" and "size" are the common keys, read back through the
    // usual getters.
    LayerColor* shade = find<LayerColor>(root.get(), "shade");
    EXPECT_EQ(shade->getColor(), (Color3B{30, 30, 30}));
    EXPECT_EQ(shade->getOpacity(), 130);
    EXPECT_EQ(shade->getContentSize(), Size(10, 20));
}

TEST_F(LayoutReaderTest, ContainersArrangeTheirContent) {
    RefPtr<Node> root = build(R"({"type": "node", "children": [
      {"type": "scrollview", "name": "list", "size": [300, 400], "innerSize": [300, 1000], "bounce": true,
       "inertia": false, "layout": "vertical", "children": [
        {"type": "panel", "name": "row1", "size": [300, 100], "margin": [0, 40, 0, 0]},
        {"type": "panel", "name": "row2", "size": [300, 100], "margin": [0, 40, 0, 0]}]},
      {"type": "hbox", "name": "row", "size": [400, 100], "children": [
        {"type": "image", "name": "a", "picture": {"file": "pictures/box.png"}, "margin": [10, 0, 0, 0],
         "gravity": "center"},
        {"type": "image", "name": "b", "picture": {"file": "pictures/box.png"}, "margin": [5, 0, 0, 0]}]},
      {"type": "pageview", "name": "pages", "size": [200, 100], "bounce": true, "currentPage": 1,
       "children": [{"type": "panel", "name": "p0"}, {"type": "panel", "name": "p1"}]},
      {"type": "scrollview", "name": "across", "direction": "horizontal", "clipping": false}
    ]})");
    ASSERT_TRUE(root);
    auto* list = find<ui::ScrollView>(root.get(), "list");
    // "innerSize" is the area that scrolls, 1000 high, seen through a view 400 high.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 1000));
    // Positions count from the bottom, so showing the top of the content means shifting it down by
    // the hidden height: 400 - 1000 = -600.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -600.0f) << "the top shows first";
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isInertiaScrollEnabled());
    // Rows are stacked from the top, and the margin's second number is the space above a row. The
    // first row's lower edge is at 1000 - 40 - 100 = 860.
    EXPECT_EQ(find(root.get(), "row1")->getBoundingBox().origin, Vec2(0, 1000 - 40 - 100));
    // The second row lies one more margin and height further down: 2 × (40 + 100) = 280 below the
    // top, so at 720.
    EXPECT_EQ(find(root.get(), "row2")->getBoundingBox().origin, Vec2(0, 1000 - 280));

    // The box picture is 30 × 30. Its left margin puts "a" at x = 10, and its centre gravity at y
    // = (100 - 30) / 2 = 35.
    EXPECT_EQ(find(root.get(), "a")->getBoundingBox().origin, Vec2(10, 35));
    // "b" starts after "a" and its own margin, 10 + 30 + 5 = 45. Without a gravity it sits at the
    // top of the row: 100 - 30 = 70.
    EXPECT_EQ(find(root.get(), "b")->getBoundingBox().origin, Vec2(45, 70));

    auto* pages = find<ui::PageView>(root.get(), "pages");
    EXPECT_EQ(pages->getPageCount(), 2u);
    // "currentPage" comes before "children" in the text, so the reader has to build the pages
    // first and choose the current one afterwards.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // The page states no size and is given the page view's own, 200 × 100.
    EXPECT_EQ(find(root.get(), "p1")->getContentSize(), Size(200, 100));
    EXPECT_TRUE(pages->isBounceEnabled());

    auto* across = find<ui::ScrollView>(root.get(), "across");
    EXPECT_EQ(across->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(across->isClippingEnabled());
}

TEST_F(LayoutReaderTest, MalformedLayoutsGiveNothing) {
    // One malformed layout with the reason it must give. Adding a check to the reader calls for a
    // row here whose text is otherwise valid, so that no other error can be reported first.
    struct Case {
        const char* name;
        std::string text;
        const char* reason; // a part of the reason handed back
    };
    // A valid picture, shared by the rows in which the fault has to be another key.
    const std::string box = R"("picture": {"file": "pictures/box.png"})";
    // The innermost node; the loop wraps it MAX_DEPTH times, which makes MAX_DEPTH + 1 nodes
    // inside each other, one more than allowed.
    std::string deep = R"({"type": "node"})";
    for (int i = 0; i < LayoutReader::MAX_DEPTH; ++i) deep = R"({"type": "node", "children": [)" + deep + "]}";
    // Keys are checked strictly: an unknown key, or one that belongs to another node type, fails
    // the whole layout instead of being skipped. Ranges count as well: 1e300 is valid JSON but
    // does not fit a float, and a page view with two pages has the indices 0 and 1, so 2 is
    // refused. A reason names the faulty node by its path. In "root/a/[0]" the first child is
    // shown by its name and the unnamed one below it by its index, while "root.title" points to an
    // object inside a node.
    const std::vector<Case> cases = {
        {"empty text", "", "not valid JSON"},
        {"broken JSON", R"({"type": "node",)", "not valid JSON"},
        {"root is a list", R"([{"type": "node"}])", "a node must be an object"},
        {"no type", R"({"name": "Canvas"})", "\"type\" is missing"},
        {"unknown type", R"({"type": "widget"})", "unknown type \"widget\""},
        {"type is not a string", R"({"type": 3})", "\"type\" must be a string"},
        {"misspelt key", R"({"type": "node", "positon": [1, 2]})", "unknown key \"positon\""},
        {"key of another type", R"({"type": "node", "text": "hi"})", "unknown key \"text\""},
        {"margin on a plain sprite", R"({"type": "sprite", )" + box + R"(, "margin": [0, 0, 0, 0]})",
         "unknown key \"margin\""},
        {"position of three numbers", R"({"type": "node", "position": [1, 2, 3]})", "\"position\" must be"},
        {"position of strings", R"({"type": "node", "position": ["1", "2"]})", "\"position\" must be"},
        {"huge number", R"({"type": "node", "rotation": 1e300})", "\"rotation\" must be"},
        {"negative size", R"({"type": "node", "size": [-1, 2]})", "\"size\" cannot be negative"},
        {"opacity above 255", R"({"type": "node", "opacity": 300})", "\"opacity\""},
        {"fractional opacity", R"({"type": "node", "opacity": 0.5})", "\"opacity\""},
        {"colour of two channels", R"({"type": "node", "color": [1, 2]})", "\"color\""},
        {"colour out of range", R"({"type": "node", "color": [1, 2, 256]})", "\"color\""},
        {"fractional tag", R"({"type": "node", "tag": 1.5})", "\"tag\""},
        {"visible as a number", R"({"type": "node", "visible": 1})", "\"visible\" must be true or false"},
        {"children not a list", R"({"type": "node", "children": {}})", "\"children\" must be a list"},
        {"child not an object", R"({"type": "node", "children": [3]})", "a node must be an object"},
        {"bad grandchild", R"({"type": "node", "children": [{"type": "node", "name": "a", "children": [
            {"type": "nope"}]}]})", "root/a/[0]: unknown type"},
        {"missing picture file", R"({"type": "sprite", "picture": {"file": "pictures/absent.png"}})",
         "picture \"pictures/absent.png\" cannot be loaded"},
        {"missing sprite frame", R"({"type": "image", "picture": {"frame": "sheet/absent.png"}})",
         "cannot be loaded"},
        {"picture without a source", R"({"type": "sprite"})", "\"picture\" is missing"},
        {"picture with two sources",
         R"({"type": "sprite", "picture": {"file": "pictures/box.png", "frame": "sheet/piece.png"}})",
         "\"picture\" must be"},
        {"picture as a bare string", R"({"type": "sprite", "picture": "pictures/box.png"})", "\"picture\" must be"},
        {"button without normal picture", R"({"type": "button", "pressed": {"file": "pictures/box.png"}})",
         "\"normal\" is missing"},
        {"missing pressed picture",
         R"({"type": "button", "normal": {"file": "pictures/box.png"}, "pressed": {"file": "pictures/absent.png"}})",
         "\"pressed\" picture"},
        {"title with a missing font", R"({"type": "button", "normal": {"file": "pictures/box.png"},
            "title": {"text": "x", "font": "fonts/absent.ttf", "fontSize": 20}})", "font \"fonts/absent.ttf\""},
        {"title with an unknown key", R"({"type": "button", "normal": {"file": "pictures/box.png"},
            "title": {"text": "x", "font": "fonts/text.ttf", "fontSize": 20, "size": 3}})",
         "root.title: unknown key \"size\""},
        {"check box without cross", R"({"type": "checkbox", "background": {"file": "pictures/box.png"}})",
         "\"cross\" is missing"},
        {"label without font", R"({"type": "label", "text": "x", "fontSize": 20})", "\"font\" is missing"},
        {"label with a missing font", R"({"type": "label", "font": "fonts/absent.ttf", "fontSize": 20})",
         "cannot be loaded"},
        {"label of size 0", R"({"type": "label", "font": "fonts/text.ttf", "fontSize": 0})", "\"fontSize\""},
        {"unknown alignment", R"({"type": "text", "font": "fonts/text.ttf", "fontSize": 9, "hAlign": "middle"})",
         "\"hAlign\" cannot be \"middle\""},
        {"shadow not an object", R"({"type": "label", "font": "fonts/text.ttf", "fontSize": 9, "shadow": true})",
         "\"shadow\" must be an object"},
        {"percent above 100", R"({"type": "loadingbar", )" + box + R"(, "percent": 101})", "\"percent\""},
        {"unknown scroll direction", R"({"type": "scrollview", "direction": "diagonal"})", "\"direction\""},
        {"current page beyond the pages",
         R"({"type": "pageview", "currentPage": 2, "children": [{"type": "panel"}, {"type": "panel"}]})",
         "\"currentPage\""},
        {"current page without pages", R"({"type": "pageview", "currentPage": 0})", "\"currentPage\" needs pages"},
        {"nested too deep", deep, "nest deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // A fault at any depth gives no tree at all, as the row with the bad grandchild shows; a
        // half-built one is never handed back.
        EXPECT_FALSE(LayoutReader::loadFromString(c.text, &error));
        // Looks for a part of the message, which leaves the path and wording around it free to
        // change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The error pointer is optional, and a failure without it must be handled just the same.
        EXPECT_FALSE(LayoutReader::loadFromString(c.text)) << "no error text asked for";
    }
}

TEST_F(LayoutReaderTest, FilesAreReadFromTheResourceRoot) {
    // Starts with text in it, so the later check for an empty string proves that a successful load
    // clears what an earlier failure left behind.
    std::string error = "stale";
    writeLayout("layouts/Popup/power-popup.layout", R"({"type": "node", "name": "Canvas"})");
    RefPtr<Node> root = LayoutReader::load("layouts/Popup/power-popup.layout", &error);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "Canvas");
    EXPECT_TRUE(error.empty()) << "cleared on success";

    EXPECT_FALSE(LayoutReader::load("layouts/Popup/absent.layout", &error));
    // A missing file is reported in the same argument as a malformed one, with its path in front.
    EXPECT_NE(error.find("layouts/Popup/absent.layout: missing"), std::string::npos) << error;
    writeLayout("layouts/broken.layout", R"({"type": "sprite", "picture": {"file": "pictures/absent.png"}})");
    EXPECT_FALSE(LayoutReader::load("layouts/broken.layout", &error));
    // For a file that was read but is faulty, the reason joins both places: the layout file first,
    // then the path of the node within it.
    EXPECT_NE(error.find("layouts/broken.layout: root: "), std::string::npos) << error;
}

} // namespace
