#include "Screenshot.hpp"

#include "engine/render/Image.hpp"
#include "engine/render/Renderer.hpp"

std::string saveScreenshot(engine::Renderer& renderer, const std::string& path) {
    engine::Image image = renderer.readPixels();
    if (image.empty()) return std::string("screenshot: the ") + renderer.getName() + " renderer keeps no pixels";
    // The screen is opaque whatever alpha the drawing left in the framebuffer.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    if (!image.savePNG(path)) return "screenshot: cannot write \"" + path + "\"";
    return {};
}
