/*
 * Gives screens and popups one place to build simple widgets, play effects and report button
 * presses, with the sound switch and the tall-screen mark kept in `GameParams`. The functions hold
 * no state of their own: they work on the engine's and the profile's singletons. The builders
 * return a null reference when a picture or texture is missing, so callers must check before
 * adding the result to a parent.
 */
#include "ui/GameUi.hpp"

#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrameCache.hpp"
#include "engine/ui/Button.hpp"

namespace gameui {

namespace {

// A name known to the frame cache is taken as a sheet frame, even if a file has the same name. A
// sheet must therefore be in the cache before its buttons are made, or its frame names are looked
// up as files.
engine::ui::Widget::TextureType pictureType(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)
               ? engine::ui::Widget::TextureType::FRAME
               : engine::ui::Widget::TextureType::FILE;
}
} // namespace

void playButtonSound() { playEffect(BUTTON_SOUND); }

void playRewardSound() { playEffect(REWARD_SOUND); }

void playEffect(const std::string& path) { engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f); }

void sendButtonEvent(const std::string& category, const std::string& label) {
    GoogleAnalyticsHelper::sendEvent(category, "button", label, 1);
}

bool isTallScreen() { return GameParams::getInstance()->getIsIphoneX(); }

// Sets the engine's volume and the stored choice together, so the two do not drift apart.
void setSoundOn(bool on) {
    engine::AudioEngine::getInstance()->setEffectsVolume(on ? 1.0f : MUTED_EFFECTS_VOLUME);
    GameParams::getInstance()->setIsSoundOn(on);
}

engine::RefPtr<engine::Sprite> makePanel(const engine::Size& size, const engine::Color3B& color) {
    engine::RefPtr<engine::Sprite> panel = engine::Sprite::createWithTexture(engine::Texture2D::getWhite());
    if (!panel) return nullptr;
    panel->setContentSize(size);
    panel->setColor(color);
    return panel;
}

engine::RefPtr<engine::ui::Button> makeButton(const std::string& normal, const std::string& pressed,
                                             engine::ui::Widget::ClickCallback onClick) {
    engine::RefPtr<engine::ui::Button> button = engine::ui::Button::create();
    if (!button->loadTextureNormal(normal, pictureType(normal))) return nullptr;
    // An empty `pressed` skips the load, so a button without a pressed picture is no failure.
    if (!pressed.empty() && !button->loadTexturePressed(pressed, pictureType(pressed))) return nullptr;
    button->setClickCallback(std::move(onClick));
    return button;
}

engine::RefPtr<engine::Label> makeLabel(const std::string& text, const std::string& font, float size) {
    return engine::Label::createWithTTF(text, font, size);
}

} // namespace gameui
