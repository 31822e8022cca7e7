/*
 * Shows one self-removing notice per scene. showOn() looks for a notice already on the scene by
 * its node name and restarts its timer, or else builds a new one scaled to the scene's width.
 * showOnScreen() only picks the scene and passes it on. The timer is an action sequence on the
 * notice itself, so no caller has to hold or remove it.
 */
#include "ui/SaveNotice.hpp"

#include "ui/GameUi.hpp"

#include "profile/GameParams.hpp"

#include "engine/actions/Actions.hpp"
#include "engine/core/Director.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/TransitionScene.hpp"

namespace {

const char* const PANEL_PICTURE = "others/notice.png";
const char* const ICON_PICTURE = "others/icon_warning.png";
/// Gap between the panel's left edge and the icon's centre, and between the icon and the text,
/// design units.
constexpr float ICON_INSET = 95.0f;
// Measured from the icon's centre, so the text starts 95 + 70 = 165 from the panel's left edge.
constexpr float TEXT_GAP = 70.0f;
constexpr engine::Color4B TEXT_SHADOW{0, 0, 0, 128};

} // namespace

bool SaveNotice::showOn(engine::Scene* scene) {
    if (auto* shown = dynamic_cast<SaveNotice*>(scene->getChildByName(NAME))) {
        shown->restartTimer();
        return true;
    }
    engine::RefPtr<SaveNotice> notice(new SaveNotice());
    const engine::Size& view = scene->getContentSize();
    // One factor scales both the notice and its top margin: on a scene half the design width, the
    // centre lies 200 below the top instead of 400.
    float scale = view.width / GameParams::DESIGN_SIZE.width;
    if (!notice->init() || !notice->build(scale)) return false;
    notice->setPosition(view.width / 2.0f, view.height - scale * TOP_MARGIN);
    scene->addChild(notice, Z_ORDER);
    notice->restartTimer();
    return true;
}

bool SaveNotice::showOnScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself; the notice goes on the
    // incoming scene, which stays when it ends.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene); transition && transition->getInScene()) {
        scene = transition->getInScene();
    }
    return scene && showOn(scene);
}

bool SaveNotice::build(float scale) {
    setName(NAME);
    // The fade acts on this node alone; without the cascade the panel, icon and text would stay
    // opaque until removal.
    setCascadeOpacityEnabled(true);
    engine::RefPtr<engine::Sprite> panel = engine::Sprite::createWithSpriteFrameName(PANEL_PICTURE);
    engine::RefPtr<engine::Sprite> icon = engine::Sprite::createWithSpriteFrameName(ICON_PICTURE);
    engine::RefPtr<engine::Label> text = gameui::makeLabel(TEXT, GameParams::TEXT_FONT_NAME, FONT_SIZE);
    if (!panel || !icon || !text) return false;
    const engine::Size& size = panel->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    setScale(scale);
    panel->setPosition(size.width / 2.0f, size.height / 2.0f);
    icon->setPosition(ICON_INSET, size.height / 2.0f);
    text->enableShadow(TEXT_SHADOW, engine::Size(0.0f, -3.0f));
    text->setAnchorPoint({0.0f, 0.5f});
    text->setPosition(ICON_INSET + TEXT_GAP, size.height / 2.0f);
    addChild(panel);
    addChild(icon);
    addChild(text);
    return true;
}

void SaveNotice::restartTimer() {
    // The old sequence must go first, or its removal step would still take the notice away at the
    // earlier time.
    stopAllActions();
    // Undoes a fade that was already under way when the new failure came.
    setOpacity(255);
    runAction(engine::Sequence::create(engine::DelayTime::create(SHOW_SECONDS), engine::FadeOut::create(FADE_SECONDS),
                                       engine::RemoveSelf::create()));
}
