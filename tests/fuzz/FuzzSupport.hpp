#pragma once

// Shared helpers of the fuzz targets: a scratch folder for inputs that readers take from files,
// the built resource root, and a value comparison for round-trip checks.

#include "engine/base/Value.hpp"
#include "engine/io/PropertyList.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

/// The input bytes as a string view.
inline std::string_view bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The resource root the fuzz build was configured with (the plain build's assets).
inline std::string assetsRoot() { return ORBOLO_FUZZ_ASSETS; }

/// A fresh folder for the whole run, ending in "/", removed when the program ends normally.
inline const std::string& scratchFolder() {
    struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "orbolo-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            path = pattern + "/";
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    };
    static const Folder folder;
    return folder.path;
}

/// Writes `data` to `path`, replacing it; aborts when it cannot, since the run would test nothing.
inline void writeFile(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) std::abort();
}

/// Deep equality where a NaN real equals another NaN (a round trip keeps NaN, not its payload).
inline bool sameValue(const engine::Value& a, const engine::Value& b) {
    using Type = engine::Value::Type;
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
    case Type::REAL: {
        double x = a.asDouble(), y = b.asDouble();
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    case Type::MAP: {
        const engine::ValueMap &m = a.asValueMap(), &n = b.asValueMap();
        if (m.size() != n.size()) return false;
        for (auto i = m.begin(), j = n.begin(); i != m.end(); ++i, ++j) {
            if (i->first != j->first || !sameValue(i->second, j->second)) return false;
        }
        return true;
    }
    case Type::VECTOR: {
        const engine::ValueVector &v = a.asValueVector(), &w = b.asValueVector();
        if (v.size() != w.size()) return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!sameValue(v[i], w[i])) return false;
        }
        return true;
    }
    default: return a == b;
    }
}

/// Stops the run with `message` on standard error: libFuzzer records the input as a crash.
[[noreturn]] inline void fail(const char* message) {
    std::fprintf(stderr, "fuzz check failed: %s\n", message);
    std::abort();
}

/// Writes `value` as XML and reads it back; stops the run when that does not give the same value,
/// since the settings store and saves would then lose what they wrote.
inline void checkXmlRoundTrip(const engine::Value& value) {
    if (value.isNull()) return; // a null root writes an empty dictionary by design
    std::optional<engine::Value> again = engine::PropertyList::parse(engine::PropertyList::toXml(value));
    if (!again || !sameValue(value, *again)) fail("an XML round trip changed the value");
}

} // namespace fuzz
