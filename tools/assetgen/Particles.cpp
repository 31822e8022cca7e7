/*
 * Turns a particle recipe into an XML property list. A callback checks each line as it is read,
 * for its key, the number of its values and their form, and stores the values by key. Once the
 * whole file has passed, every key of particleKeys() is required, and then written in that order,
 * so the order of lines in the recipe does not affect the output. The caller's effect is assigned
 * at the very end, so a failed read leaves it as it was.
 */
#include "Particles.hpp"

#include "Atlas.hpp"

#include <cstdlib>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

// The kind of a key decides three things: how many values it takes, how they are checked and which
// plist element they become.
enum class Kind { Text, Integer, Real, Bool, Color4 };

// Must hold the same keys as particleKeys(). A key found only here would be accepted but not
// written; one found only there could never be given, so every recipe would fail with "missing
// key".
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> table = {
        {"texture", Kind::Text},           {"maxParticles", Kind::Integer},   {"duration", Kind::Real},
        {"emissionRate", Kind::Real},      {"life", Kind::Real},              {"lifeVariance", Kind::Real},
        {"speed", Kind::Real},             {"speedVariance", Kind::Real},     {"angle", Kind::Real},
        {"angleVariance", Kind::Real},     {"gravityX", Kind::Real},          {"gravityY", Kind::Real},
        {"sourceVarianceX", Kind::Real},   {"sourceVarianceY", Kind::Real},   {"startSize", Kind::Real},
        {"startSizeVariance", Kind::Real}, {"endSize", Kind::Real},           {"endSizeVariance", Kind::Real},
        {"startSpin", Kind::Real},         {"endSpin", Kind::Real},           {"startColor", Kind::Color4},
        {"startColorVariance", Kind::Color4}, {"endColor", Kind::Color4},     {"endColorVariance", Kind::Color4},
        {"additive", Kind::Bool},
    };
    return table;
}

bool isNumber(const std::string& text, bool integer) {
    // With empty text the parser would stop at the terminator at once, and the test at the end
    // would take that for a number.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    if (integer) {
        std::strtol(text.c_str(), &end, 10);
    } else {
        std::strtod(text.c_str(), &end);
    }
    // The whole text must be used up: "12px" stops at 'p', and "1.5" read as an integer stops at
    // '.'.
    return end && *end == '\0';
}

} // namespace

const std::vector<std::string>& particleKeys() {
    static const std::vector<std::string> keys = {
        "texture",   "maxParticles",  "duration",          "emissionRate", "life",
        "lifeVariance", "speed",      "speedVariance",     "angle",        "angleVariance",
        "gravityX",  "gravityY",      "sourceVarianceX",   "sourceVarianceY", "startSize",
        "startSizeVariance", "endSize", "endSizeVariance", "startSpin",    "endSpin",
        "startColor", "startColorVariance", "endColor",    "endColorVariance", "additive"};
    return keys;
}

bool readParticleRecipe(const std::string& file, const std::string& outputPath, ParticleEffect& out,
                        RecipeError& error) {
    std::map<std::string, std::vector<std::string>> values;
    // words[0] always exists, because readRecipeLines skips lines without words. Returning an
    // empty string accepts the line.
    const bool read = readRecipeLines(file, error, [&values](const std::vector<std::string>& words) -> std::string {
        auto kind = kinds().find(words[0]);
        if (kind == kinds().end()) {
            return "unknown key '" + words[0] + "'";
        }
        if (values.count(words[0])) {
            return "'" + words[0] + "' given twice";
        }
        const std::vector<std::string> args(words.begin() + 1, words.end());
        // A colour takes four separate words, as in "startColor 1 0.5 0 1".
        const size_t want = kind->second == Kind::Color4 ? 4 : 1;
        if (args.size() != want) {
            return "'" + words[0] + "' needs " + std::to_string(want) + " value(s)";
        }
        for (const std::string& a : args) {
            const bool ok = kind->second == Kind::Text ||
                            (kind->second == Kind::Bool && (a == "true" || a == "false")) ||
                            (kind->second == Kind::Integer && isNumber(a, true)) ||
                            ((kind->second == Kind::Real || kind->second == Kind::Color4) && isNumber(a, false));
            if (!ok) {
                return "bad value '" + a + "' for '" + words[0] + "'";
            }
        }
        values[words[0]] = args;
        return "";
    });
    if (!read) {
        return false;
    }
    for (const std::string& key : particleKeys()) {
        if (!values.count(key)) {
            error = {file, 0, "missing key '" + key + "'"};
            return false;
        }
    }
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n";
    for (const std::string& key : particleKeys()) {
        const auto& v = values[key];
        s << "\t<key>" << key << "</key>\n";
        switch (kinds().at(key)) {
        // Text is the one kind accepted without a check of its form, so it goes through xmlEscape.
        // The others are written exactly as typed: "0.50" stays "0.50".
        case Kind::Text: s << "\t<string>" << xmlEscape(v[0]) << "</string>\n"; break;
        case Kind::Integer: s << "\t<integer>" << v[0] << "</integer>\n"; break;
        case Kind::Real: s << "\t<real>" << v[0] << "</real>\n"; break;
        // A plist boolean is an element name without content, so the checked word itself becomes
        // the tag, such as <true/>.
        case Kind::Bool: s << "\t<" << v[0] << "/>\n"; break;
        case Kind::Color4:
            s << "\t<array>";
            for (const auto& c : v) {
                s << "<real>" << c << "</real>";
            }
            s << "</array>\n";
            break;
        }
    }
    s << "</dict>\n</plist>\n";
    out = {outputPath, values["texture"][0], s.str()};
    return true;
}

} // namespace assetgen
