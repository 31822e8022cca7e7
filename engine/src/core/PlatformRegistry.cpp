/*
 * Keeps a process-wide table of callable methods, each found by the exact combination of class
 * path, name and signature. Callers pass a vector of values and get one value back, or nullopt
 * when there is nothing to call.
 */
#include "engine/core/PlatformRegistry.hpp"

namespace engine {

PlatformRegistry& PlatformRegistry::getInstance() {
    static PlatformRegistry registry;
    return registry;
}

void PlatformRegistry::registerMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, Method method) {
    // A second registration under the same key replaces the first; the same name with another
    // signature is a separate entry.
    _methods[Key(classPath, name, signature)] = std::move(method);
}

void PlatformRegistry::unregisterMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature) {
    _methods.erase(Key(classPath, name, signature));
}

void PlatformRegistry::clear() {
    _methods.clear();
}

bool PlatformRegistry::hasMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature) const {
    return _methods.count(Key(classPath, name, signature)) > 0;
}

std::optional<Value> PlatformRegistry::call(const std::string& classPath, const std::string& name,
                                            const std::string& signature, const ValueVector& args) const {
    auto it = _methods.find(Key(classPath, name, signature));
    // nullopt means no method ran, which differs from a method that returned a value of type NONE.
    if (it == _methods.end() || !it->second) return std::nullopt;
    // Copy the method: it may re-register itself while running.
    Method method = it->second;
    return method(args);
}

} // namespace engine
