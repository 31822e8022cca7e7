/*
 * Turns a JSON layout into a tree of nodes. `buildNode` looks up the object's `type`, lets that
 * type's maker read its own keys, applies the keys shared by nodes and widgets, builds and
 * attaches the children depth first, and ends with settings that need the children in place. One
 * `NodeFields` per object collects failures and knows which keys were read, so an error or a
 * leftover key anywhere gives null for the whole tree. The message travels up unchanged through
 * `error`.
 */
#include "engine/layout/LayoutReader.hpp"

#include "NodeFields.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/LoadFailures.hpp"
#include "engine/layout/CameraNode.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CheckBox.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LoadingBar.hpp"
#include "engine/ui/PageView.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VBox.hpp"

#include <climits>

namespace engine::layout {

using nlohmann::json;
using ui::Widget;

namespace {

/// Largest font size a layout may ask for, design units.
constexpr float MAX_FONT_SIZE = 1000.0f;

const std::vector<std::pair<const char*, TextHAlignment>> H_ALIGNMENTS = {
    {"left", TextHAlignment::LEFT}, {"center", TextHAlignment::CENTER}, {"right", TextHAlignment::RIGHT}};
const std::vector<std::pair<const char*, TextVAlignment>> V_ALIGNMENTS = {
    {"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}};
// `NONE` has no row, so a layout cannot ask for it by name; a widget without the key keeps the
// gravity it was created with.
const std::vector<std::pair<const char*, ui::Gravity>> GRAVITIES = {
    {"left", ui::Gravity::LEFT},   {"right", ui::Gravity::RIGHT},   {"top", ui::Gravity::TOP},
    {"bottom", ui::Gravity::BOTTOM}, {"center", ui::Gravity::CENTER}};
const std::vector<std::pair<const char*, ui::Layout::Type>> LAYOUT_TYPES = {
    {"absolute", ui::Layout::Type::ABSOLUTE},
    {"vertical", ui::Layout::Type::VERTICAL},
    {"horizontal", ui::Layout::Type::HORIZONTAL}};
const std::vector<std::pair<const char*, ui::ScrollView::Direction>> SCROLL_DIRECTIONS = {
    {"vertical", ui::ScrollView::Direction::VERTICAL}, {"horizontal", ui::ScrollView::Direction::HORIZONTAL}};
const std::vector<std::pair<const char*, ui::LoadingBar::Direction>> BAR_DIRECTIONS = {
    {"left", ui::LoadingBar::Direction::LEFT}, {"right", ui::LoadingBar::Direction::RIGHT}};

/// Records that `key` is required and answers null.
std::nullptr_t missing(NodeFields& f, const char* key) {
    // A getter can fail because the key is absent or because its value is bad. In the second case
    // a failure is already recorded, and this check keeps the "missing" text from being added to
    // it.
    if (f.ok()) f.fail(std::string("\"") + key + "\" is missing");
    return nullptr;
}

/// Records `message` and answers null.
std::nullptr_t failed(NodeFields& f, const std::string& message) {
    f.fail(message);
    return nullptr;
}

/// Records that the picture of `key` cannot be loaded and answers null.
std::nullptr_t unloadable(NodeFields& f, const char* key, const PictureRef& picture) {
    return failed(f, std::string("\"") + key + "\" picture \"" + picture.name + "\" cannot be loaded");
}

/// Reads an optional nested object `key` with `read`, checking its keys too.
template <typename Read>
void readNested(NodeFields& f, const char* key, Read read) {
    const json* value = f.take(key);
    if (!value) return;
    if (!value->is_object()) {
        f.fail(std::string("\"") + key + "\" must be an object");
        return;
    }
    NodeFields nested(*value, f.path() + "." + key);
    read(nested);
    // Comes before the error is passed on, so that an unread nested key also reaches `f`.
    nested.checkAllKeysUsed();
    f.takeErrorOf(nested);
}

// --- text -----------------------------------------------------------------------------------

struct TextStyle {
    std::string text;
    std::string font;
    float fontSize = 0.0f;
    Size box;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    bool hasColor = false;
    Color4B color;
    bool hasShadow = false;
    // These shadow defaults apply to each key the nested object leaves out: black at alpha 128 of
    // 255, offset (2, -2) and no blur.
    Color4B shadowColor{0, 0, 0, 128};
    Vec2 shadowOffset{2.0f, -2.0f};
    float shadowBlur = 0.0f;
};

// `missing` records the problem without ending the read, so the remaining keys are still taken and
// the result is the reader's state at the end. `text` and `size` may be absent; `font` and
// `fontSize` may not.
bool readTextStyle(NodeFields& f, TextStyle& style) {
    f.getString("text", style.text);
    if (!f.getString("font", style.font)) missing(f, "font");
    if (!f.getNumber("fontSize", style.fontSize, 1.0f, MAX_FONT_SIZE)) missing(f, "fontSize");
    f.getSize("size", style.box);
    f.getChoice("hAlign", H_ALIGNMENTS, style.hAlign);
    f.getChoice("vAlign", V_ALIGNMENTS, style.vAlign);
    style.hasColor = f.getColor4("textColor", style.color);
    readNested(f, "shadow", [&style](NodeFields& s) {
        // Set by the presence of the object alone, so an empty `"shadow": {}` gives a shadow with
        // the defaults.
        style.hasShadow = true;
        s.getColor4("color", style.shadowColor);
        s.getVec2("offset", style.shadowOffset);
        s.getNumber("blur", style.shadowBlur, 0.0f, 1.0f);
    });
    return f.ok();
}

// Gives a label or a text the colour and the shadow of `style`, where it has them.
template <typename TextNode>
void applyColorAndShadow(TextNode& node, const TextStyle& style) {
    if (style.hasColor) node.setTextColor(style.color);
    if (style.hasShadow)
        node.enableShadow(style.shadowColor, Size(style.shadowOffset.x, style.shadowOffset.y), style.shadowBlur);
}

RefPtr<Node> makeLabel(NodeFields& f) {
    TextStyle style;
    if (!readTextStyle(f, style)) return nullptr;
    RefPtr<Label> label =
        Label::createWithTTF(style.text, style.font, style.fontSize, style.box, style.hAlign, style.vAlign);
    if (!label) return failed(f, "font \"" + style.font + "\" cannot be loaded");
    applyColorAndShadow(*label, style);
    return label;
}

RefPtr<Node> makeText(NodeFields& f) {
    TextStyle style;
    if (!readTextStyle(f, style)) return nullptr;
    RefPtr<ui::Text> text = ui::Text::create(style.text, style.font, style.fontSize);
    if (!text) return failed(f, "font \"" + style.font + "\" cannot be loaded");
    text->setTextAreaSize(style.box);
    text->setTextHorizontalAlignment(style.hAlign);
    text->setTextVerticalAlignment(style.vAlign);
    applyColorAndShadow(*text, style);
    return text;
}

// --- pictures -------------------------------------------------------------------------------

RefPtr<Node> makeSprite(NodeFields& f) {
    PictureRef picture;
    if (!f.getPicture("picture", picture)) return missing(f, "picture");
    RefPtr<Sprite> sprite;
    // A frame is looked up by its sprite frame name, while a plain file goes through the texture
    // cache. If either yields nothing, `sprite` stays null and the one check below reports it.
    if (picture.type == Widget::TextureType::FRAME) {
        sprite = Sprite::createWithSpriteFrameName(picture.name);
    } else if (RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(picture.name)) {
        sprite = Sprite::createWithTexture(texture);
    }
    if (!sprite) return unloadable(f, "picture", picture);
    return sprite;
}

RefPtr<Node> makeImage(NodeFields& f) {
    PictureRef picture;
    if (!f.getPicture("picture", picture)) return missing(f, "picture");
    RefPtr<ui::ImageView> image = ui::ImageView::create(picture.name, picture.type);
    if (!image) return unloadable(f, "picture", picture);
    return image;
}

RefPtr<Node> makeButton(NodeFields& f) {
    PictureRef normal, pressed, disabled;
    if (!f.getPicture("normal", normal)) return missing(f, "normal");
    RefPtr<ui::Button> button = ui::Button::create();
    if (!button->loadTextureNormal(normal.name, normal.type)) return unloadable(f, "normal", normal);
    // For an optional picture the order of the `&&` matters: an absent key skips the load, and a
    // present one must load. A malformed value also skips the load here, and is caught by the
    // `f.ok()` test at the end.
    if (f.getPicture("pressed", pressed) && !button->loadTexturePressed(pressed.name, pressed.type))
        return unloadable(f, "pressed", pressed);
    if (f.getPicture("disabled", disabled) && !button->loadTextureDisabled(disabled.name, disabled.type))
        return unloadable(f, "disabled", disabled);
    readNested(f, "title", [&button](NodeFields& t) {
        std::string text, font;
        float fontSize = 0.0f;
        Color3B color;
        t.getString("text", text);
        if (!t.getString("font", font)) missing(t, "font");
        if (!t.getNumber("fontSize", fontSize, 1.0f, MAX_FONT_SIZE)) missing(t, "fontSize");
        // Leaves the button untouched while text, font or size is faulty; `readNested` then hands
        // the failure to `f`.
        if (!t.ok()) return;
        if (t.getColor3("color", color)) button->setTitleColor(color);
        button->setTitleText(text);
        button->setTitleFontSize(fontSize);
        if (!button->setTitleFontName(font)) t.fail("font \"" + font + "\" cannot be loaded");
    });
    bool zoom = false;
    float zoomScale = 0.0f;
    if (f.getBool("pressedZoom", zoom)) button->setPressedActionEnabled(zoom);
    if (f.getNumber("zoomScale", zoomScale, -0.9f, 10.0f)) button->setZoomScale(zoomScale);
    // Failures recorded along the way, including those of the title, end here: the local `RefPtr`
    // lets the button go and null is returned.
    return f.ok() ? button : nullptr;
}

RefPtr<Node> makeCheckBox(NodeFields& f) {
    PictureRef background, cross;
    if (!f.getPicture("background", background)) return missing(f, "background");
    if (!f.getPicture("cross", cross)) return missing(f, "cross");
    RefPtr<ui::CheckBox> box = ui::CheckBox::create();
    if (!box->loadTextureBackground(background.name, background.type))
        return unloadable(f, "background", background);
    if (!box->loadTextureFrontCross(cross.name, cross.type)) return unloadable(f, "cross", cross);
    bool selected = false;
    if (f.getBool("selected", selected)) box->setSelected(selected);
    return f.ok() ? box : nullptr;
}

RefPtr<Node> makeLoadingBar(NodeFields& f) {
    PictureRef picture;
    if (!f.getPicture("picture", picture)) return missing(f, "picture");
    RefPtr<ui::LoadingBar> bar = ui::LoadingBar::create(picture.name, picture.type);
    if (!bar) return unloadable(f, "picture", picture);
    float percent = 0.0f;
    ui::LoadingBar::Direction direction = ui::LoadingBar::Direction::LEFT;
    if (f.getNumber("percent", percent, 0.0f, 100.0f)) bar->setPercent(percent);
    if (f.getChoice("direction", BAR_DIRECTIONS, direction)) bar->setDirection(direction);
    return f.ok() ? bar : nullptr;
}

// --- containers -----------------------------------------------------------------------------

void readClipping(NodeFields& f, ui::Layout& layout) {
    // Touches the layout only when the key is given, so each container class keeps its own
    // default.
    bool clipping = false;
    if (f.getBool("clipping", clipping)) layout.setClippingEnabled(clipping);
}

RefPtr<Node> makePanel(NodeFields& f) {
    RefPtr<ui::Layout> panel = ui::Layout::create();
    ui::Layout::Type type = ui::Layout::Type::ABSOLUTE;
    if (f.getChoice("layout", LAYOUT_TYPES, type)) panel->setLayoutType(type);
    readClipping(f, *panel);
    return panel;
}

// Shared maker for the horizontal and vertical boxes. It reads no `layout` key, so one given there
// stays unread and is left to the final key check.
template <typename Box>
RefPtr<Node> makeBox(NodeFields& f) {
    RefPtr<Box> box = Box::create();
    readClipping(f, *box);
    return box;
}

RefPtr<Node> makeScrollView(NodeFields& f) {
    RefPtr<ui::ScrollView> view = ui::ScrollView::create();
    ui::ScrollView::Direction direction = ui::ScrollView::Direction::VERTICAL;
    ui::Layout::Type content = ui::Layout::Type::ABSOLUTE;
    bool flag = false;
    if (f.getChoice("direction", SCROLL_DIRECTIONS, direction)) view->setDirection(direction);
    if (f.getChoice("layout", LAYOUT_TYPES, content)) view->setContentLayoutType(content);
    if (f.getBool("bounce", flag)) view->setBounceEnabled(flag);
    if (f.getBool("inertia", flag)) view->setInertiaScrollEnabled(flag);
    readClipping(f, *view);
    return view;
}

RefPtr<Node> makePageView(NodeFields& f) {
    // `currentPage` is left for `finish`, since there are no pages yet to check it against.
    RefPtr<ui::PageView> view = ui::PageView::create();
    bool bounce = false;
    if (f.getBool("bounce", bounce)) view->setBounceEnabled(bounce);
    readClipping(f, *view);
    return view;
}

// Starts as opaque white; `readNodeKeys` applies any `color` and `opacity` afterwards.
RefPtr<Node> makeLayerColor(NodeFields&) { return LayerColor::create(Color4B(255, 255, 255, 255)); }

// --- the node types -------------------------------------------------------------------------

struct NodeType {
    const char* name;
    RefPtr<Node> (*make)(NodeFields&);
    bool sizeIsTextBox; // "size" is the text box of a label, not its content size
};

// Captureless lambdas convert to the plain function pointer in `make`. A pointer's return type
// must match exactly, so a lambda around a factory such as `CameraNode::create`, which returns
// `RefPtr<CameraNode>`, spells out `RefPtr<Node>`. `sizeIsTextBox` is true for the two types built
// through `readTextStyle`.
const NodeType NODE_TYPES[] = {
    {"node", [](NodeFields&) { return Node::create(); }, false},
    {"scene", [](NodeFields&) -> RefPtr<Node> { return Scene::create(); }, false},
    {"layer", [](NodeFields&) -> RefPtr<Node> { return Layer::create(); }, false},
    {"camera", [](NodeFields&) -> RefPtr<Node> { return CameraNode::create(); }, false},
    {"layercolor", makeLayerColor, false},
    {"sprite", makeSprite, false},
    {"label", makeLabel, true},
    {"text", makeText, true},
    {"image", makeImage, false},
    {"button", makeButton, false},
    {"checkbox", makeCheckBox, false},
    {"loadingbar", makeLoadingBar, false},
    {"panel", makePanel, false},
    {"hbox", makeBox<ui::HBox>, false},
    {"vbox", makeBox<ui::VBox>, false},
    {"scrollview", makeScrollView, false},
    {"pageview", makePageView, false},
};

const NodeType* findType(const std::string& name) {
    for (const NodeType& type : NODE_TYPES) {
        if (name == type.name) return &type;
    }
    return nullptr;
}

/// Name, identity, transform and look, shared by every type.
void readNodeKeys(NodeFields& f, Node& node, bool sizeIsTextBox) {
    std::string name;
    int tag = 0, opacity = 0, z = 0;
    Vec2 vec;
    Size size;
    float number = 0.0f;
    Color3B color;
    bool flag = false;
    if (f.getString("name", name)) node.setName(name);
    if (f.getInt("tag", tag, INT_MIN, INT_MAX)) node.setTag(tag);
    if (f.getVec2("anchor", vec)) node.setAnchorPoint(vec);
    // For labels and texts the maker has already read `size` as the text box, so it is not applied
    // a second time as content size.
    if (!sizeIsTextBox && f.getSize("size", size)) node.setContentSize(size);
    if (f.getVec2("position", vec)) node.setPosition(vec);
    // Comes before the single axes, so `scale` 2 with `scaleX` 3 ends as 3 across and 2 up.
    if (f.getNumber("scale", number)) node.setScale(number);
    if (f.getNumber("scaleX", number)) node.setScaleX(number);
    if (f.getNumber("scaleY", number)) node.setScaleY(number);
    if (f.getNumber("rotation", number)) node.setRotation(number);
    if (f.getColor3("color", color)) node.setColor(color);
    if (f.getInt("opacity", opacity, 0, 255)) node.setOpacity(static_cast<uint8_t>(opacity));
    if (f.getBool("visible", flag)) node.setVisible(flag);
    if (f.getInt("z", z, INT_MIN, INT_MAX)) node.setLocalZOrder(z);
    if (f.getBool("cascadeOpacity", flag)) node.setCascadeOpacityEnabled(flag);
    if (f.getBool("cascadeColor", flag)) node.setCascadeColorEnabled(flag);
}

/// Touch switches and linear-layout placement, shared by the widget types.
void readWidgetKeys(NodeFields& f, Widget& widget) {
    bool flag = false;
    ui::Margin margin;
    ui::Gravity gravity = ui::Gravity::NONE;
    if (f.getBool("enabled", flag)) widget.setEnabled(flag);
    if (f.getBool("bright", flag)) widget.setBright(flag);
    if (f.getBool("touchEnabled", flag)) widget.setTouchEnabled(flag);
    if (f.getMargin("margin", margin)) widget.setLayoutMargin(margin);
    if (f.getChoice("gravity", GRAVITIES, gravity)) widget.setLayoutGravity(gravity);
}

/// Puts `child` where its parent keeps content: the inner container of a scroll view, the pages
/// of a page view, the children of anything else.
void adopt(Node& parent, const RefPtr<Node>& child) {
    if (auto* pages = dynamic_cast<ui::PageView*>(&parent)) {
        pages->addPage(child);
    } else if (auto* scroll = dynamic_cast<ui::ScrollView*>(&parent)) {
        scroll->getInnerContainer()->addChild(child);
    } else {
        parent.addChild(child);
    }
}

/// Settings that depend on the size and the children: the scroll view's content size, the page
/// view's first page, and the arrangement of linear layouts.
void finish(NodeFields& f, Node& node) {
    // Page views and scroll views are layouts as well (`readClipping` accepts them as such), so
    // the general `Layout` branch has to come last or it would take them over.
    if (auto* pages = dynamic_cast<ui::PageView*>(&node)) {
        int page = 0;
        int last = static_cast<int>(pages->getPageCount()) - 1;
        // With no pages `last` is -1 and no index could fit, which gets its own message. With
        // three pages `last` is 2 and indexes 0 to 2 are accepted.
        if (f.has("currentPage") && last < 0) f.fail("\"currentPage\" needs pages");
        else if (f.getInt("currentPage", page, 0, last)) pages->setCurrentPageIndex(page);
    } else if (auto* scroll = dynamic_cast<ui::ScrollView*>(&node)) {
        Size inner;
        if (f.getSize("innerSize", inner)) scroll->setInnerContainerSize(inner);
        scroll->getInnerContainer()->forceDoLayout();
    } else if (auto* layout = dynamic_cast<ui::Layout*>(&node)) {
        layout->forceDoLayout();
    }
}

std::string childPath(const std::string& parent, const json& child, size_t index) {
    auto name = child.is_object() ? child.find("name") : child.end();
    // A string name is used as it stands and anything else falls back to the position: under
    // `root`, a child named `ok` is `root/ok`, and an unnamed second child is `root/[1]`.
    // Non-objects get a path too, because `buildNode` needs one to reject them.
    bool named = child.is_object() && name != child.end() && name->is_string();
    return parent + "/" + (named ? name->get<std::string>() : "[" + std::to_string(index) + "]");
}

/// Builds the node of `object` and its subtree; null with `error` set when anything is wrong.
RefPtr<Node> buildNode(const json& object, const std::string& path, int depth, std::string& error) {
    if (!object.is_object()) {
        error = path + ": a node must be an object";
        return nullptr;
    }
    // The root has depth 1, so `MAX_DEPTH` levels are accepted and the next is refused. This
    // bounds the recursion whatever the input.
    if (depth > LayoutReader::MAX_DEPTH) {
        error = path + ": nodes nest deeper than " + std::to_string(LayoutReader::MAX_DEPTH);
        return nullptr;
    }
    NodeFields f(object, path);
    std::string typeName;
    const NodeType* type = nullptr;
    // On either failure `type` stays null, no maker runs, and control falls through to the last
    // check, which copies the message into `error`.
    if (!f.getString("type", typeName)) missing(f, "type");
    else if (!(type = findType(typeName))) f.fail("unknown type \"" + typeName + "\"");
    RefPtr<Node> node = type ? type->make(f) : nullptr;
    if (node) {
        // The shared keys come after the maker and so have the last word over what it set. The
        // widget switches are read just for widgets; on a plain node they stay unread and count as
        // leftover keys.
        readNodeKeys(f, *node, type->sizeIsTextBox);
        if (auto* widget = dynamic_cast<Widget*>(node.get())) readWidgetKeys(f, *widget);
    }
    // `take` runs in the initialiser even when the node has failed, so `children` does not count
    // as unread. The children themselves are built only if nothing has gone wrong so far.
    if (const json* children = f.take("children"); node && f.ok() && children) {
        if (!children->is_array()) {
            error = path + ": \"children\" must be a list";
            return nullptr;
        }
        for (size_t i = 0; i < children->size(); ++i) {
            const json& item = (*children)[i];
            // A child is complete, with its own subtree, before it is attached. If it fails,
            // `error` already holds its message, so null is passed up as it is and the nodes built
            // so far are released with their `RefPtr`s.
            RefPtr<Node> child = buildNode(item, childPath(path, item, i), depth + 1, error);
            if (!child) return nullptr;
            adopt(*node, child);
        }
    }
    if (node && f.ok()) finish(f, *node);
    // Has to follow `finish`, which still reads `currentPage` and `innerSize`; checked earlier,
    // those keys would look unread.
    if (!f.checkAllKeysUsed() || !node) {
        error = f.error();
        return nullptr;
    }
    return node;
}

// Clears `error` on success, so no text from an earlier call is left in it. A null `error` means
// the caller does not want the reason.
RefPtr<Node> answer(RefPtr<Node> node, const std::string& reason, std::string* error) {
    if (error) *error = node ? std::string() : reason;
    return node;
}

} // namespace

RefPtr<Node> LayoutReader::load(const std::string& path, std::string* error) {
    FileUtils::FileRead read = FileUtils::getInstance()->readFile(path);
    std::string reason = read.failure();
    RefPtr<Node> root = read.status == FileUtils::ReadStatus::READ ? loadFromString(read.data, &reason) : nullptr;
    if (!root) LoadFailures::record(FileUtils::getInstance()->fullPathForFilename(path), reason);
    // If the second child of an unnamed root in `menu.json` is a number, the caller gets
    // `menu.json: root/[1]: a node must be an object`. On success `answer` ignores this text.
    return answer(root, path + ": " + reason, error);
}

RefPtr<Node> LayoutReader::loadFromString(const std::string& text, std::string* error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value
    // instead of a throw.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return answer(nullptr, "not valid JSON", error);
    // The root has no parent to number it, so its path is its name or, failing that, `root`.
    auto name = document.is_object() ? document.find("name") : document.end();
    std::string path = document.is_object() && name != document.end() && name->is_string()
                           ? name->get<std::string>()
                           : std::string("root");
    std::string reason;
    RefPtr<Node> root = buildNode(document, path, 1, reason);
    return answer(root, reason, error);
}

} // namespace engine::layout
