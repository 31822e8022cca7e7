#pragma once

#include "engine/base/Value.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace engine {

/// The bridge to the app's platform side: static methods registered under a class path,
/// a method name and a signature (for example "com/zyqo/plugin/AESHelper",
/// "sEncryptECB128", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;").
/// Callers look a method up at every call; a method that is not registered is "not found".
class PlatformRegistry {
public:
    /// A platform method: takes its arguments in order and returns its result
    /// (a null `Value` for methods that return nothing).
    using Method = std::function<Value(const ValueVector& args)>;

    /// The process-wide registry.
    static PlatformRegistry& getInstance();

    /// Registers (or replaces) the method under the three keys.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        Method method);
    /// Removes the method under the three keys, if present.
    void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    /// Removes every method.
    void clear();
    /// True when a method is registered under the three keys.
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;
    /// Calls the method and returns its result, or nothing when it is not registered.
    std::optional<Value> call(const std::string& classPath, const std::string& name, const std::string& signature,
                              const ValueVector& args = {}) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> _methods;
};

} // namespace engine
