#pragma once

#include "engine/render/Renderer.hpp"

#include <vector>

namespace test {

// A renderer that draws nothing and keeps every batch it is handed, to look at what was drawn
// without a GPU.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        engine::RenderState state;
        std::vector<engine::Vertex> vertices;
        std::vector<uint32_t> indices;
        std::optional<engine::Rect> clip; // the clip in force when it was drawn
        engine::Texture2D* target = nullptr; // the off-screen texture drawn into; null: the screen
    };

    // The batches of the frames drawn so far.
    const std::vector<Batch>& batches() const { return _batches; }
    // Forgets the batches.
    void forget() { _batches.clear(); }
    const char* getName() const override { return "recording"; }

protected:
    void onBeginFrame(const engine::Size&, const engine::Color4F&) override { _target = nullptr; }
    void onEndFrame() override {}
    void onBindTarget(engine::Texture2D* target, const engine::Size&, const std::optional<engine::Color4F>&) override {
        _target = target;
    }
    void onSetClip(const std::optional<engine::Rect>&) override {}
    engine::Image onReadPixels() override { return {}; }
    void onDrawBatch(const engine::RenderState& state, const std::vector<engine::Vertex>& vertices,
                     const std::vector<uint32_t>& indices) override {
        _batches.push_back({state, vertices, indices, getClipRect(), _target});
    }

private:
    std::vector<Batch> _batches;
    engine::Texture2D* _target = nullptr;
};

} // namespace test
