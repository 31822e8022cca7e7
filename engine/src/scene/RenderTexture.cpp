/*
 * Redirects drawing into a texture and shows that texture through a child sprite. begin() or
 * beginWithClear() pushes the target and end() pops it; _renderer is set only between the two and
 * so doubles as the "open" flag.
 */
#include "engine/scene/RenderTexture.hpp"

#include "engine/render/Renderer.hpp"

#include <cassert>

namespace engine {

RenderTexture::~RenderTexture() {
    assert(!_renderer && "a render texture was destroyed between begin and end");
}

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    RefPtr<Texture2D> texture = Texture2D::createEmpty(width, height);
    if (!texture) return nullptr;
    RefPtr<RenderTexture> node(new RenderTexture());
    node->_texture = texture;
    node->_sprite = Sprite::createWithTexture(texture);
    // Makes Sprite::makeQuad() swap the v coordinates, so the texture's rows are shown in reverse
    // order.
    node->_sprite->setFlippedY(true);
    node->_sprite->setAnchorPoint(Vec2(0, 0));
    node->setContentSize(texture->getContentSize());
    node->addChild(node->_sprite);
    return node;
}

void RenderTexture::begin(Renderer& renderer) {
    assert(!_renderer && "begin twice without end");
    // Where asserts are compiled out, a second begin is ignored, so one end() still matches one
    // push.
    if (_renderer) return;
    _renderer = &renderer;
    renderer.pushRenderTarget(_texture.get(), std::nullopt);
}

void RenderTexture::beginWithClear(Renderer& renderer, float r, float g, float b, float a) {
    assert(!_renderer && "begin twice without end");
    if (_renderer) return;
    _renderer = &renderer;
    renderer.pushRenderTarget(_texture.get(), Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!_renderer) return;
    _renderer->popRenderTarget();
    _renderer = nullptr;
}

void RenderTexture::clear(Renderer& renderer, float r, float g, float b, float a) {
    if (_renderer) return; // drawing into it right now: the caller clears with beginWithClear
    // An empty begin and end pair is enough, because the clear colour is handed over with the
    // push.
    beginWithClear(renderer, r, g, b, a);
    end();
}

} // namespace engine
