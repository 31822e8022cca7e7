#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/GpuResource.hpp"

#include <memory>
#include <string>

namespace engine {

/// A vertex and a fragment shader in GLSL `#version 330 core`, kept as source text; the GL
/// back end compiles and links them when first drawing with them. Every program follows one
/// convention: vertex attributes `a_position` (vec2, points), `a_texCoord` (vec2) and
/// `a_color` (vec4, premultiplied); uniforms `u_MVPMatrix` (mat4) and `u_texture`
/// (sampler2D); varyings `v_texCoord` and `v_color`; fragment output `fragColor`.
class ShaderProgram : public Ref {
public:
    /// A program from the shader files `vertexFile` and `fragmentFile` (resource-relative);
    /// null when either cannot be read or is empty. Copies the sources.
    static RefPtr<ShaderProgram> createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    /// A program from source texts (copied); null when either is empty.
    static RefPtr<ShaderProgram> createWithSources(std::string vertexSource, std::string fragmentSource);
    /// The process-wide default program: textured quads tinted by their vertex colour.
    static ShaderProgram* getDefault();

    /// The vertex shader's source.
    const std::string& getVertexSource() const { return _vertexSource; }
    /// The fragment shader's source.
    const std::string& getFragmentSource() const { return _fragmentSource; }

    /// True when a back end failed to compile or link the program (it then draws with the
    /// default program instead); the log says why.
    bool hasFailed() const { return _failed; }
    /// The compiler's or linker's message of the failure, or empty.
    const std::string& getErrorLog() const { return _errorLog; }
    /// Records a failed build (called by the back end); copies `log`.
    void setFailed(const std::string& log);

    /// The back end's object for this program, or null; owned by the program.
    GpuResource* getGpuResource() const { return _gpu.get(); }
    /// Gives the program its back-end object (replacing and deleting any previous one).
    void setGpuResource(std::unique_ptr<GpuResource> gpu) { _gpu = std::move(gpu); }

private:
    ShaderProgram(std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram() override;

    std::string _vertexSource;
    std::string _fragmentSource;
    bool _failed = false;
    std::string _errorLog;
    std::unique_ptr<GpuResource> _gpu;
};

} // namespace engine
