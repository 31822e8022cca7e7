#pragma once

#include "engine/render/Renderer.hpp"

namespace engine {

/// The renderer of headless runs: batches and counts like the GL renderer, draws nothing,
/// needs no GPU and no display. Textures still know their sizes (they are decoded anyway).
class NullRenderer : public Renderer {
public:
    NullRenderer() = default;

    /// "null".
    const char* getName() const override { return "null"; }

protected:
    void onBeginFrame(const Size&, const Color4F&) override {}
    void onEndFrame() override {}
    void onBindTarget(Texture2D*, const Size&, const std::optional<Color4F>&) override {}
    void onSetClip(const std::optional<Rect>&) override {}
    Image onReadPixels() override { return {}; }
    void onDrawBatch(const RenderState&, const std::vector<Vertex>&, const std::vector<uint32_t>&) override {}
};

} // namespace engine
