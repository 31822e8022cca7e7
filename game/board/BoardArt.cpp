/*
 * Turns picture names into sprites, frames and animations, and hands sound names to the audio
 * engine. initSprite, setPicture and createAnimate share frameFor, which tries the sprite-frame
 * cache first and the texture cache second; createSprite leaves the lookup to Sprite::create. No
 * state is kept here, so a repeated call looks its name up again.
 */
#include "board/BoardArt.hpp"

#include "engine/actions/Animate.hpp"
#include "engine/actions/Animation.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrame.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <cstdio>
#include <vector>

namespace {

/// The loaded sprite-sheet frame `picture`, or else a frame of the whole picture file; null
/// when neither exists.
engine::RefPtr<engine::SpriteFrame> frameFor(const std::string& picture) {
    if (engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture)) {
        return cached;
    }
    engine::RefPtr<engine::Texture2D> texture = engine::TextureCache::getInstance()->addImage(picture);
    if (!texture) return nullptr;
    engine::Size size = texture->getContentSize();
    // The rectangle spans the whole texture, so callers can treat a separate file just like a
    // frame cut from a sheet.
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.0f, 0.0f, size.width, size.height));
}

} // namespace

engine::RefPtr<engine::Sprite> BoardArt::createSprite(const std::string& picture) {
    if (auto sprite = engine::Sprite::create(picture)) return sprite;
    return engine::Sprite::create();
}

bool BoardArt::initSprite(engine::Sprite* sprite, const std::string& picture) {
    engine::RefPtr<engine::SpriteFrame> frame = frameFor(picture);
    if (!frame) return false;
    sprite->setSpriteFrame(frame.get());
    return true;
}

void BoardArt::setPicture(engine::Sprite* sprite, const std::string& picture) {
    if (engine::RefPtr<engine::SpriteFrame> frame = frameFor(picture)) sprite->setSpriteFrame(frame.get());
}

engine::RefPtr<engine::Animate> BoardArt::createAnimate(const std::string& pattern, int first, int last,
                                                        float frameSeconds) {
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    // Both ends count: 1 to 3 asks for three pictures. A missing one is skipped, which shortens
    // the animation instead of leaving a gap, and first above last gives no frames and so null.
    for (int i = first; i <= last; ++i) {
        char name[128];
        // The pattern serves as the printf format, so it must hold exactly one int conversion.
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        if (auto frame = frameFor(name)) frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    auto animation = engine::Animation::create(frames, frameSeconds);
    return animation ? engine::Animate::create(animation) : nullptr;
}

std::string BoardArt::ballPicture(int skinId) {
    return "balls/ball-" + std::to_string(skinId) + ".png";
}

void BoardArt::playEffect(const std::string& file) {
    engine::AudioEngine::getInstance()->playEffect(file);
}
