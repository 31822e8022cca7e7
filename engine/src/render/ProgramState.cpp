/*
 * Keeps named float uniforms for a shader program, with a version that tells the renderer when
 * values changed.
 */
#include "engine/render/ProgramState.hpp"

namespace engine {

RefPtr<ProgramState> ProgramState::create(RefPtr<ShaderProgram> program) {
    if (!program) return nullptr;
    return RefPtr<ProgramState>(new ProgramState(std::move(program)));
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    auto [entry, added] = _floats.try_emplace(name, value);
    // Setting an equal value again keeps the version, so it does not split a batch.
    if (!added && entry->second == value) return;
    entry->second = value;
    ++_version;
}

float ProgramState::getUniformFloat(const std::string& name, float fallback) const {
    auto found = _floats.find(name);
    return found == _floats.end() ? fallback : found->second;
}

} // namespace engine
