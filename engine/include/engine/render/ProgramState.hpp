#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/ShaderProgram.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

/// A shader program with the values of its float uniforms: what a drawing uses instead of the
/// default program. Several drawables may share one state; changing a value changes all of them
/// from their next draw on.
class ProgramState : public Ref {
public:
    /// A state of `program` (held by reference) with no uniform set; null when `program` is null.
    static RefPtr<ProgramState> create(RefPtr<ShaderProgram> program);

    /// The program; never null.
    ShaderProgram* getProgram() const { return _program.get(); }
    /// Sets the float uniform `name` to `value` (sent to the GPU at the next draw).
    void setUniformFloat(const std::string& name, float value);
    /// The value of float uniform `name`, or `fallback` when it was never set.
    float getUniformFloat(const std::string& name, float fallback = 0.0f) const;
    /// Every float uniform set, by name.
    const std::map<std::string, float>& getUniformFloats() const { return _floats; }
    /// Raised by every change of a uniform value.
    uint64_t getVersion() const { return _version; }

private:
    explicit ProgramState(RefPtr<ShaderProgram> program) : _program(std::move(program)) {}

    RefPtr<ShaderProgram> _program;
    std::map<std::string, float> _floats;
    uint64_t _version = 1;
};

} // namespace engine
