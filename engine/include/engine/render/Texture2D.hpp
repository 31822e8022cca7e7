#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/GpuResource.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image;

/// A picture the renderer can draw from: premultiplied RGBA, rows from the top. One pixel is one
/// design unit. A texture works without a GL context: its size is known from the start, and a GL
/// back end uploads its pixels when it first draws with it (again after a change, or on a new
/// context). A texture of a picture file reads only the file's header when it is made and
/// decodes the pixels when they are first asked for; once they are on the GPU they can be let go
/// and are decoded again if ever needed. A texture made from pixels in memory keeps them.
class Texture2D : public Ref {
public:
    /// Sampling of the texture when drawn scaled.
    enum class Filter { LINEAR, NEAREST };

    /// A texture of the picture file `filename` (resource-relative or absolute), whose colours
    /// are premultiplied by alpha when they are decoded unless the file holds them so already;
    /// null when the file is missing or not a sound picture (why in `problem`, when given).
    static RefPtr<Texture2D> createWithFile(const std::string& filename, std::string* problem = nullptr);
    /// A texture of `image`, premultiplied on the way in unless it is already; null when empty.
    static RefPtr<Texture2D> createWithImage(Image image);
    /// A texture of `width` × `height` pixels with no picture in memory: the drawing target
    /// of an off-screen render. Null when a side is not positive.
    static RefPtr<Texture2D> createEmpty(int width, int height);
    /// A transparent texture of `width` × `height` pixels to be drawn into piece by piece with
    /// updatePixels. It holds in memory only the rows from the top down to the lowest drawn into;
    /// the rows below stay transparent. Null when a side is not positive.
    static RefPtr<Texture2D> createBlank(int width, int height);
    /// The process-wide 1 × 1 white texture, drawn for untextured shapes.
    static Texture2D* getWhite();

    /// Width in pixels.
    int getPixelsWide() const { return _width; }
    /// Height in pixels.
    int getPixelsHigh() const { return _height; }
    /// Size in design units (one per pixel).
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    /// True: colours of every texture are stored premultiplied by alpha.
    bool hasPremultipliedAlpha() const { return true; }
    /// The file the texture was loaded from, or empty.
    const std::string& getPath() const { return _path; }

    /// Sets how the texture is sampled when scaled (linear by default).
    void setFilter(Filter filter) { _filter = filter; }
    /// The sampling filter.
    Filter getFilter() const { return _filter; }
    /// Smooth sampling (linear filter).
    void setAntiAliasTexParameters() { setFilter(Filter::LINEAR); }
    /// Sharp sampling (nearest pixel).
    void setAliasTexParameters() { setFilter(Filter::NEAREST); }

    /// The pixels: premultiplied RGBA, rows from the top, decoded from the file first when they are
    /// not in memory; empty for a render target. A file that no longer decodes gives transparent
    /// pixels (and a line on stderr). A blank texture gives only the rows it holds.
    const std::vector<uint8_t>& getPixels();
    /// The rows from the top that getPixels gives: all of them, but for a blank texture.
    int getRowsHeld() const { return _blank ? static_cast<int>(_pixels.size() / (static_cast<size_t>(_width) * 4)) : _height; }
    /// True while the pixels are in memory.
    bool hasPixelsInMemory() const { return !_pixels.empty(); }
    /// Lets the pixels go when they can be decoded again from the file (the GPU holds them now);
    /// keeps those that exist in memory only.
    void releasePixels();
    /// Copies premultiplied RGBA pixels of a `w` × `h` block into the texture at (`x`, `y`)
    /// (pixels, from the top-left); the parts outside the texture are left out. The texture no
    /// longer shows its file, so it keeps its pixels from then on.
    void updatePixels(int x, int y, int w, int h, const uint8_t* rgba);
    /// Raised by every change of the pixels, so a back end knows when to upload again.
    uint64_t getVersion() const { return _version; }

    /// The back end's object for this texture, or null; owned by the texture.
    GpuResource* getGpuResource() const { return _gpu.get(); }
    /// Gives the texture its back-end object (replacing and deleting any previous one).
    void setGpuResource(std::unique_ptr<GpuResource> gpu) { _gpu = std::move(gpu); }

protected:
    Texture2D(int width, int height, std::vector<uint8_t> pixels, std::string path);
    ~Texture2D() override;

private:
    void decodeFile();

    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    std::string _path;
    std::string _source;           ///< the file's full path, while its pixels can be decoded from it
    bool _blank = false;           ///< made by createBlank: the rows below those held are transparent
    Filter _filter = Filter::LINEAR;
    uint64_t _version = 1;
    std::unique_ptr<GpuResource> _gpu;
};

} // namespace engine
