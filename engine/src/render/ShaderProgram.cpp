/*
 * Holds the source text of a vertex and a fragment shader and hands out programs made from files,
 * from strings or from a built-in pair. Loading from files reads both texts and passes them on to
 * the string path. A failure can be noted on the object afterwards together with its log, which
 * leaves the sources as they are.
 */
#include "engine/render/ShaderProgram.hpp"

#include "engine/io/FileUtils.hpp"

namespace engine {

namespace {

constexpr const char* DEFAULT_VERTEX_SOURCE = R"(#version 330 core
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_MVPMatrix;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The texel is multiplied by the vertex colour, so a white texel yields the plain vertex colour.
constexpr const char* DEFAULT_FRAGMENT_SOURCE = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = texture(u_texture, v_texCoord) * v_color;
}
)";

} // namespace

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() = default;

RefPtr<ShaderProgram> ShaderProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    auto vertex = files->getDataFromFile(vertexFile);
    auto fragment = files->getDataFromFile(fragmentFile);
    if (!vertex || !fragment) return nullptr;
    return createWithSources(std::move(*vertex), std::move(*fragment));
}

RefPtr<ShaderProgram> ShaderProgram::createWithSources(std::string vertexSource, std::string fragmentSource) {
    // An empty file therefore fails just like a missing one, since createWithFiles ends here too.
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    return RefPtr<ShaderProgram>(new ShaderProgram(std::move(vertexSource), std::move(fragmentSource)));
}

ShaderProgram* ShaderProgram::getDefault() {
    // Built on the first call and held by this static reference, so callers get a borrowed
    // pointer.
    static RefPtr<ShaderProgram> program(new ShaderProgram(DEFAULT_VERTEX_SOURCE, DEFAULT_FRAGMENT_SOURCE));
    return program.get();
}

void ShaderProgram::setFailed(const std::string& log) {
    _failed = true;
    _errorLog = log;
}

} // namespace engine
