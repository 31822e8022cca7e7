/*
 * Draws batches of triangles with OpenGL 3.3, on the screen or into textures. Binding a target
 * sets its pixel box, point size and projection in Backend, and later clips, batches and pixel
 * reads work from those values, so a bind must come first. GPU copies of textures and programs are
 * made when first needed and stored on the engine objects themselves. Each copy carries its
 * renderer's address and a weak token, by which a copy left from another renderer is recognised
 * and replaced.
 */
#include "engine/render/GLRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Fixed for all programs, so the one vertex array set up in `init` fits whichever program a batch
// uses.
enum AttributeLocation : GLuint { POSITION = 0, TEX_COORD = 1, COLOR = 2 };

// The GPU texture behind a Texture2D, with the framebuffer made when it is drawn into.
class GLTexture : public GpuResource {
public:
    GLTexture(const void* owner, std::weak_ptr<int> alive) : GpuResource(owner), alive(std::move(alive)) {
        glGenTextures(1, &name);
    }
    ~GLTexture() override {
        if (alive.expired()) return; // the context went away with the renderer
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &name);
    }

    // Expires with the renderer's Backend. A texture may outlive the renderer, and its GL names
    // must then not be deleted in whatever context is current.
    std::weak_ptr<int> alive;
    GLuint name = 0;
    GLuint framebuffer = 0;
    // The texture version last uploaded; 0 means no store exists yet and makes the next upload
    // create one.
    uint64_t version = 0;
    Texture2D::Filter filter = Texture2D::Filter::LINEAR;
    // Forces the first filter call even when `filter` already matches: GL's own default expects
    // mipmaps, and a texture without them would be incomplete.
    bool filterSet = false;
};

// A linked program with the locations of its uniforms.
class GLProgram : public GpuResource {
public:
    GLProgram(const void* owner, std::weak_ptr<int> alive, GLuint program)
        : GpuResource(owner), alive(std::move(alive)), program(program) {
        mvp = glGetUniformLocation(program, "u_MVPMatrix");
        texture = glGetUniformLocation(program, "u_texture");
    }
    ~GLProgram() override {
        if (!alive.expired()) glDeleteProgram(program);
    }

    // Misses are cached as -1 too, so an unknown name costs one query. GL silently ignores a
    // uniform set at location -1.
    GLint locationOf(const std::string& uniform) {
        auto [entry, added] = locations.try_emplace(uniform, -1);
        if (added) entry->second = glGetUniformLocation(program, uniform.c_str());
        return entry->second;
    }

    std::weak_ptr<int> alive;
    GLuint program = 0;
    GLint mvp = -1;
    GLint texture = -1;
    std::unordered_map<std::string, GLint> locations;
};

// The info log of a shader or a program, read with its pair of GL queries.
template <typename GetParameter, typename GetInfoLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetInfoLog getInfoLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; at least one character
    // keeps the buffer usable.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    getInfoLog(object, length, nullptr, log.data());
    return log;
}

// A compiled shader, or 0 with `log` filled.
GLuint compileShader(GLenum kind, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

// A linked program of the two sources with the attributes at their fixed locations, or 0.
GLuint linkProgram(const ShaderProgram& source, std::string& log) {
    // The log comes from the first stage that fails: after a vertex shader error the fragment
    // shader is not compiled.
    GLuint vertex = compileShader(GL_VERTEX_SHADER, source.getVertexSource(), log);
    if (!vertex) return 0;
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, source.getFragmentSource(), log);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at linking, so these calls must stay ahead of glLinkProgram.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, COLOR, "a_color");
    glLinkProgram(program);
    // GL keeps attached shaders until their program goes, so they can be given up here whether or
    // not linking succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    log = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

// Whole pixels of a framebuffer: the left and bottom edges, the width and height.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int wide = 1;
    int high = 1;
};

// Where a view of `view` points is drawn on a framebuffer of `width` × `height` pixels: the largest
// part of it that has the view's shape, centred, its edges on the nearest pixels.
PixelBox letterboxPixels(const Size& view, int width, int height) {
    // A view of 400 × 300 on 1000 × 600 pixels is scaled by 2 to 800 × 600, with its left edge at
    // 100.
    const Rect box = Rect::letterbox(view, Size(static_cast<float>(width), static_cast<float>(height)));
    const auto left = static_cast<int>(std::lround(box.getMinX()));
    const auto bottom = static_cast<int>(std::lround(box.getMinY()));
    // The size is the difference of the rounded edges, not a rounded size: edges 0.4 and 10.6
    // become 0 and 11, so 11 pixels. At least one pixel is kept.
    return {left, bottom, std::max(static_cast<int>(std::lround(box.getMaxX())) - left, 1),
            std::max(static_cast<int>(std::lround(box.getMaxY())) - bottom, 1)};
}

// Column-major orthographic projection of [0, w] × [0, h] onto clip space.
void orthographic(float width, float height, float out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    // Together with the -1 in the translation below this gives 2x / width - 1: for a width of 800,
    // x = 0, 400 and 800 land on -1, 0 and 1. Neither side may be 0, which `onBindTarget` sees to.
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

} // namespace

// The renderer's GL objects and the state of the bound target, which `onBindTarget` fills and the
// clip, clear, read and draw calls use.
struct GLRenderer::Backend {
    // The one strong reference to the token that textures and programs hold weakly. Its value has
    // no meaning; its end tells them that the renderer is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int drawableWidth = 1;
    int drawableHeight = 1;
    // The view size of the last frame begun, points; empty before the first.
    Size screenPoints;
    // The bound target: where it is drawn (pixels; on the screen, the letterboxed view), its size
    // in points, and whether it is the screen.
    int targetLeft = 0;
    int targetBottom = 0;
    int targetPixelsWide = 1;
    int targetPixelsHigh = 1;
    Size targetPoints{1, 1};
    bool targetIsScreen = true;
    // Rebuilt at each bind and sent to the program with each batch.
    float projection[16] = {};

    ~Backend() {
        // Needs the GL context to be current still, so the renderer has to be destroyed before the
        // context.
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

GLRenderer::GLRenderer() : _backend(std::make_unique<Backend>()) {}

GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::create() {
    // Needs a current context, as the version is asked of it. 33 is how epoxy writes 3.3, and
    // OpenGL ES is turned down.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) return nullptr;
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init()) return nullptr;
    return renderer;
}

namespace {

GLProgram* programFor(ShaderProgram* program, const void* owner, const std::shared_ptr<int>& alive) {
    auto* gpu = dynamic_cast<GLProgram*>(program->getGpuResource());
    // The owner's address alone would not do: a new renderer can be placed where an old one was.
    // The token tells them apart.
    if (gpu && gpu->getOwner() == owner && !gpu->alive.expired()) return gpu;
    // A failed build leaves the mark set and no resource, so later batches return here and do not
    // compile and log the same error again.
    if (program->hasFailed() && gpu == nullptr) return nullptr;
    std::string log;
    GLuint linked = linkProgram(*program, log);
    if (!linked) {
        std::fprintf(stderr, "shader program failed to build: %s\n", log.c_str());
        program->setFailed(log);
        program->setGpuResource(nullptr);
        return nullptr;
    }
    auto made = std::make_unique<GLProgram>(owner, alive, linked);
    gpu = made.get();
    program->setGpuResource(std::move(made));
    return gpu;
}

// Rows of zeros sent at a time to clear the part of a new store that a blank texture does not hold.
constexpr int CLEAR_BAND_ROWS = 64;

// The texture's pixels into the bound GL texture, making its whole store first when `fresh`. The
// rows below those a blank texture holds are transparent: a new store gets them cleared.
void uploadPixels(Texture2D& texture, bool fresh) {
    const std::vector<uint8_t>& pixels = texture.getPixels();
    const int wide = texture.getPixelsWide(), high = texture.getPixelsHigh(), held = texture.getRowsHeld();
    if (fresh) {
        // True when the pixels cover the full height, so that a single call can both make the
        // store and fill it.
        const bool whole = held == high && !pixels.empty();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     whole ? pixels.data() : nullptr);
        // Without clamping, linear filtering at an edge would blend in pixels of the opposite
        // side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (whole) return;
        if (held < high) {
            // One buffer serves all bands. With 100 wide, 200 high and 50 held it has 64 rows,
            // 25600 bytes, and the bands start at rows 50, 114 and 178 with 64, 64 and 22 rows.
            const std::vector<uint8_t> zeros(static_cast<size_t>(wide) * std::min(CLEAR_BAND_ROWS, high - held) * 4, 0);
            for (int row = held; row < high; row += CLEAR_BAND_ROWS) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, wide, std::min(CLEAR_BAND_ROWS, high - row), GL_RGBA,
                                GL_UNSIGNED_BYTE, zeros.data());
            }
        }
    }
    // For an existing store this replaces the held rows and leaves those below as they are.
    if (held > 0 && !pixels.empty()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, wide, held, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

GLTexture* textureFor(Texture2D* texture, const void* owner, const std::shared_ptr<int>& alive) {
    // Null when there is no resource yet or it is of another type; either way a new one takes its
    // place below.
    auto* gpu = dynamic_cast<GLTexture*>(texture->getGpuResource());
    if (!gpu || gpu->getOwner() != owner || gpu->alive.expired()) {
        auto made = std::make_unique<GLTexture>(owner, alive);
        gpu = made.get();
        texture->setGpuResource(std::move(made));
    }
    // The texture stays bound on return, which `onDrawBatch` relies on for drawing.
    glBindTexture(GL_TEXTURE_2D, gpu->name);
    if (gpu->version != texture->getVersion()) {
        // Later versions are written into the store of the first upload, so a texture must keep
        // its pixel size.
        uploadPixels(*texture, gpu->version == 0);
        gpu->version = texture->getVersion();
        // The GPU holds them now; a picture of a file is decoded again should it ever be needed.
        texture->releasePixels();
    }
    // GL remembers filters per texture, so they are sent at first use and after a change.
    if (!gpu->filterSet || gpu->filter != texture->getFilter()) {
        const GLint filter = texture->getFilter() == Texture2D::Filter::LINEAR ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gpu->filter = texture->getFilter();
        gpu->filterSet = true;
    }
    return gpu;
}

} // namespace

bool GLRenderer::init() {
    Backend& gl = *_backend;
    GLint viewport[4] = {0, 0, 1, 1};
    // A new context's viewport has the size of its window, which serves until `setDrawableSize` is
    // called.
    glGetIntegerv(GL_VIEWPORT, viewport);
    setDrawableSize(viewport[2], viewport[3]);

    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.vertexBuffer);
    glGenBuffers(1, &gl.indexBuffer);
    // Bound before the index buffer and the attributes, because the vertex array records both. The
    // attribute pointers also take the buffer bound at the time, so it has to be bound before
    // them.
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(TEX_COORD);
    glEnableVertexAttribArray(COLOR);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Without a depth test, later triangles cover earlier ones, so the order of the batches is the
    // order of painting.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Built now so that `create` fails at once if the default program does not; it is the fallback
    // for batches.
    return programFor(ShaderProgram::getDefault(), this, gl.alive) != nullptr;
}

void GLRenderer::setDrawableSize(int width, int height) {
    // A size of 0 is raised to 1, which keeps the letterbox calculation from an empty surface. A
    // new size reaches the viewport at the next bind of the screen.
    _backend->drawableWidth = std::max(width, 1);
    _backend->drawableHeight = std::max(height, 1);
}

Vec2 GLRenderer::getScreenPixelsPerPoint() const {
    const Backend& gl = *_backend;
    // Before the first frame there is no view size to divide by, so one pixel per point is
    // answered.
    if (gl.screenPoints.width <= 0 || gl.screenPoints.height <= 0) return {1.0f, 1.0f};
    // The same box the viewport uses: a view 400 points wide drawn on 800 pixels gives 2.
    const PixelBox box = letterboxPixels(gl.screenPoints, gl.drawableWidth, gl.drawableHeight);
    return {box.wide / gl.screenPoints.width, box.high / gl.screenPoints.height};
}

void GLRenderer::onBeginFrame(const Size& viewSize, const Color4F& clearColor) {
    _backend->screenPoints = viewSize;
    onBindTarget(nullptr, viewSize, clearColor);
    // A clip left from the previous frame would otherwise cut into this one, should the bind not
    // have cleared it.
    onSetClip(std::nullopt);
}

// Hands the commands to the driver without waiting; showing the picture is a separate step,
// `GLContext::swapBuffers`.
void GLRenderer::onEndFrame() { glFlush(); }

void GLRenderer::onBindTarget(Texture2D* target, const Size& size, const std::optional<Color4F>& clearColor) {
    Backend& gl = *_backend;
    if (target) {
        // Comes before the framebuffer is bound, since it makes the texture's store, which must
        // exist to be drawn into.
        GLTexture* gpu = textureFor(target, this, gl.alive);
        // Made at the first bind as a target, then kept and deleted with the texture.
        if (!gpu->framebuffer) {
            glGenFramebuffers(1, &gpu->framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->name, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
        gl.targetLeft = 0;
        gl.targetBottom = 0;
        gl.targetPixelsWide = target->getPixelsWide();
        gl.targetPixelsHigh = target->getPixelsHigh();
        gl.targetIsScreen = false;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        bindScreenViewport(size);
    }
    // At least one point each way, as the projection and `onSetClip` divide by these.
    gl.targetPoints = {std::max(size.width, 1.0f), std::max(size.height, 1.0f)};
    orthographic(gl.targetPoints.width, gl.targetPoints.height, gl.projection);
    glViewport(gl.targetLeft, gl.targetBottom, gl.targetPixelsWide, gl.targetPixelsHigh);
    // Clearing leaves the scissor test off, so a clip has to be set again after it. A bind without
    // a colour leaves the scissor as it was.
    if (clearColor) clearTarget(*clearColor);
}

void GLRenderer::bindScreenViewport(const Size& viewSize) {
    Backend& gl = *_backend;
    const PixelBox box = letterboxPixels(viewSize, gl.drawableWidth, gl.drawableHeight);
    gl.targetLeft = box.left;
    gl.targetBottom = box.bottom;
    gl.targetPixelsWide = box.wide;
    gl.targetPixelsHigh = box.high;
    gl.targetIsScreen = true;
}

void GLRenderer::clearTarget(const Color4F& color) {
    const Backend& gl = *_backend;
    // glClear obeys the scissor, so an old clip would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    const bool letterboxed = gl.targetIsScreen && (gl.targetPixelsWide != gl.drawableWidth ||
                                                   gl.targetPixelsHigh != gl.drawableHeight);
    if (letterboxed) {
        // The bars beside the view are black; then only the view takes the clear colour.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The viewport does not limit glClear, so the scissor has to keep the clear colour off the
        // bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(gl.targetLeft, gl.targetBottom, gl.targetPixelsWide, gl.targetPixelsHigh);
    }
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::onSetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Backend& gl = *_backend;
    // Pixels per point of the bound target. With 800 pixels for 400 points and the view starting
    // at pixel 100, a clip from x = 10 to 60 spans 20 to 120, so the scissor starts at 120 and is
    // 100 wide.
    const float sx = gl.targetPixelsWide / gl.targetPoints.width;
    const float sy = gl.targetPixelsHigh / gl.targetPoints.height;
    // Edges are rounded rather than sizes, so two clips that share an edge meet at the same pixel
    // without gap or overlap.
    const auto left = static_cast<GLint>(std::lround(clip->getMinX() * sx));
    const auto bottom = static_cast<GLint>(std::lround(clip->getMinY() * sy));
    const auto right = static_cast<GLint>(std::lround(clip->getMaxX() * sx));
    const auto top = static_cast<GLint>(std::lround(clip->getMaxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    // A clip turned inside out gets size 0 and hides everything; GL rejects negative sizes.
    glScissor(gl.targetLeft + left, gl.targetBottom + bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

Image GLRenderer::onReadPixels() {
    const Backend& gl = *_backend;
    // The screen is read whole, the bars beside a letterboxed view included.
    Image image;
    image.width = gl.targetIsScreen ? gl.drawableWidth : gl.targetPixelsWide;
    image.height = gl.targetIsScreen ? gl.drawableHeight : gl.targetPixelsHigh;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Rows are written without padding, matching the buffer of width × height × 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the framebuffer bound now. For the screen that is the back buffer, so it must happen
    // before the swap, after which its content is undefined.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipVertically(); // GL's rows start at the bottom
    return image;
}

void GLRenderer::onDrawBatch(const RenderState& state, const std::vector<Vertex>& vertices,
                             const std::vector<uint32_t>& indices) {
    Backend& gl = *_backend;
    GLProgram* program = state.program ? programFor(state.program->getProgram(), this, gl.alive) : nullptr;
    // A custom program that did not build is replaced by the default one, so the batch is still
    // drawn.
    if (!program) program = programFor(ShaderProgram::getDefault(), this, gl.alive);
    if (!program) return;

    // Must precede the uniform calls, which act on the program in use.
    glUseProgram(program->program);
    glUniformMatrix4fv(program->mvp, 1, GL_FALSE, gl.projection);
    glUniform1i(program->texture, 0);
    if (state.program) {
        for (const auto& [name, value] : state.program->getUniformFloats()) {
            // When the default program stands in, names it lacks resolve to -1 and have no effect.
            glUniform1f(program->locationOf(name), value);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // A batch without a texture samples the white one, so it needs no program of its own. The unit
    // is selected first because binding acts on the active unit.
    textureFor(state.texture ? state.texture : Texture2D::getWhite(), this, gl.alive);
    // The factors are cast as they are, so the blend values have to be GL's own constants.
    glBlendFunc(static_cast<GLenum>(state.blend.src), static_cast<GLenum>(state.blend.dst));

    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    // A new store for each batch lets the driver set fresh memory aside instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    // The null pointer is offset 0 in the bound index buffer. Indices count from the start of this
    // batch's vertices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

} // namespace engine
