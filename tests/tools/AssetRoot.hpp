/*
 * Turns the files of a resource root into plain structs that tests can compare field by field. The
 * asset list is split into words, its ranges are expanded, and each resulting path becomes one
 * entry; property lists are read through a shared key lookup, and a sheet also decodes its texture
 * so that frames can be compared with single pictures. The picture, sheet and particle loaders
 * report a bad file in the value they return, as a zero size or an error text, so callers check
 * that first. No state is kept between calls.
 */
#pragma once
// Readers the asset tests use to look into a built resource root: the asset list, PNG
// pictures, sprite sheets, particle files and decoded sound levels.

#include <pugixml.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace assetcheck {

namespace fs = std::filesystem;

// One line of content/asset-list.txt with its "{a..b}" range expanded.
struct AssetEntry {
    std::string kind;   // picture, sheet, sound, font, particle
    std::string path;   // relative to the resource root
    int width = 0, height = 0;
    std::string sheet;  // for pictures: the sheet holding it as a frame, or empty
};

// A bad line adds to `errors` and reading goes on, so both vectors can be filled at once.
struct AssetList {
    std::vector<AssetEntry> entries;
    std::vector<std::string> errors;
};

// Splits on blanks; double quotes group words (font names have spaces).
inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    // `any` tells that a word has begun, even an empty one: "" in quotes gives an empty word,
    // while a run of blanks gives none. A quote left open takes in the rest of the line.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) {
                out.push_back(word);
            }
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) {
        out.push_back(word);
    }
    return out;
}

// Expands the first "{a..b}" with both ends included: "a{1..3}.png" gives a1.png, a2.png and
// a3.png. Numbers are written without leading zeros. Each search starts where the previous one
// stopped, and a failed one makes the later ones fail too, so a pattern without a full range comes
// back as its own single result.
inline std::vector<std::string> expand(const std::string& pattern) {
    const size_t open = pattern.find('{'), dots = pattern.find("..", open), close = pattern.find('}', dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) {
        return {pattern};
    }
    std::vector<std::string> out;
    const int from = std::stoi(pattern.substr(open + 1, dots - open - 1));
    const int to = std::stoi(pattern.substr(dots + 2, close - dots - 2));
    for (int i = from; i <= to; ++i) {
        out.push_back(pattern.substr(0, open) + std::to_string(i) + pattern.substr(close + 1));
    }
    return out;
}

inline AssetList readAssetList(const fs::path& file) {
    AssetList list;
    std::ifstream in(file);
    if (!in) {
        list.errors.push_back("cannot read " + file.string());
        return list;
    }
    std::string line;
    // Counts skipped lines too, so errors quote the line number an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto w = words(line);
        if (w.empty()) {
            continue;
        }
        const bool picture = w[0] == "picture";
        if ((picture && w.size() != 4) || (!picture && w.size() != 2)) {
            list.errors.push_back("line " + std::to_string(number) + ": wrong number of fields");
            continue;
        }
        int width = 0, height = 0;
        if (picture && std::sscanf(w[2].c_str(), "%dx%d", &width, &height) != 2) {
            list.errors.push_back("line " + std::to_string(number) + ": bad size");
            continue;
        }
        for (const auto& path : expand(w[1])) {
            // The paths of one range share the size and sheet of their line; "-" stands for no
            // sheet.
            list.entries.push_back({w[0], path, width, height, picture && w[3] != "-" ? w[3] : ""});
        }
    }
    return list;
}

// A decoded picture, straight-alpha RGBA.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool ok() const { return width > 0 && height > 0; }
};

// Compares the eight signature bytes. A shorter file puts the stream in a failed state and gives
// false. loadPicture asks this first because stb_image would also decode other formats, such as
// JPEG.
inline bool isPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig, 8) == "\x89PNG\r\n\x1a\n";
}

inline Picture loadPicture(const fs::path& file) {
    Picture p;
    if (!isPng(file)) {
        return p;
    }
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so `rgba` has width ×
    // height × 4 bytes.
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        // ok() goes by the size, so no size may remain after a failed decode.
        p.width = p.height = 0;
        return p;
    }
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
    // The size the property list states, kept apart from the texture's decoded size so that the
    // two can be compared.
    int width = 0, height = 0;
    Picture texture;
    std::map<std::string, Frame> frames;
    std::string error;
    bool ok() const { return error.empty(); }
};

// A property list dict is a flat run of siblings, each key followed by its value, so the value is
// the node after the matching key. The first match wins. A key that is absent gives an empty node,
// whose name is "" and whose text gives the default, so callers can chain lookups without testing
// for null.
inline const pugi::xml_node valueOf(const pugi::xml_node& dict, const std::string& key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (k.text().as_string() == key) {
            return k.next_sibling();
        }
    }
    return {};
}

inline Sheet loadSheet(const fs::path& file) {
    Sheet s;
    pugi::xml_document doc;
    if (!doc.load_file(file.string().c_str())) {
        s.error = "not an XML property list";
        return s;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node texture = valueOf(root, "texture"), size = valueOf(root, "size"),
                         frames = valueOf(root, "frames");
    // The element name is the value's type; an absent key has the name "" and fails here as well.
    if (std::string(texture.name()) != "string" || std::string(size.name()) != "array" ||
        std::string(frames.name()) != "dict") {
        s.error = "needs texture (string), size (array) and frames (dict)";
        return s;
    }
    s.width = size.child("integer").text().as_int();
    s.height = size.child("integer").next_sibling("integer").text().as_int();
    s.texture = loadPicture(file.parent_path() / texture.text().as_string());
    if (!s.texture.ok()) {
        s.error = std::string("texture ") + texture.text().as_string() + " does not decode";
        return s;
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node d = k.next_sibling();
        // A number that is absent becomes −1, which cannot pass for a real position or size.
        Frame f{valueOf(d, "x").text().as_int(-1), valueOf(d, "y").text().as_int(-1), valueOf(d, "w").text().as_int(-1),
                valueOf(d, "h").text().as_int(-1)};
        s.frames[k.text().as_string()] = f;
    }
    return s;
}

// The names of the first two frames that overlap, or "" when none do.
inline std::string overlappingFrames(const Sheet& s) {
    std::vector<std::pair<std::string, Frame>> list(s.frames.begin(), s.frames.end());
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            const Frame& a = list[i].second;
            const Frame& b = list[j].second;
            // Two rectangles overlap when they do on both axes. Edges that touch do not count:
            // with a at x 0, 10 wide, and b at x 10, the test 10 < 0 + 10 is false.
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) {
                return list[i].first + " and " + list[j].first;
            }
        }
    }
    return "";
}

// True when the frame's pixels equal the picture's, pixel for pixel.
inline bool frameMatches(const Sheet& s, const Frame& f, const Picture& p) {
    if (!p.ok() || p.width != f.w || p.height != f.h) {
        return false;
    }
    for (int y = 0; y < f.h; ++y) {
        // First byte of the frame's row in the texture: for a 256-wide texture and a frame at (10,
        // 3), row 0 starts at (3 × 256 + 10) × 4 = 3112.
        const unsigned char* row = &s.texture.rgba[(static_cast<size_t>(f.y + y) * s.texture.width + f.x) * 4];
        if (!std::equal(row, row + f.w * 4, &p.rgba[static_cast<size_t>(y) * p.width * 4])) {
            return false;
        }
    }
    return true;
}

struct Particle {
    std::string error, texture;
    int maxParticles = 0;
    double duration = 0, emissionRate = 0, life = 0, lifeVariance = 0;
    bool additive = false;
};

// Reads a particle file and checks that every key is there with the right kind of value.
inline Particle loadParticle(const fs::path& file) {
    // Problems are appended to `error` instead of ending the read, so one message names them
    // together.
    Particle p;
    pugi::xml_document doc;
    if (!doc.load_file(file.string().c_str())) {
        p.error = "not an XML property list";
        return p;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    static const char* const reals[] = {"duration", "emissionRate", "life", "lifeVariance", "speed",
                                        "speedVariance", "angle", "angleVariance", "gravityX", "gravityY",
                                        "sourceVarianceX", "sourceVarianceY", "startSize", "startSizeVariance",
                                        "endSize", "endSizeVariance", "startSpin", "endSpin"};
    static const char* const colours[] = {"startColor", "startColorVariance", "endColor", "endColorVariance"};
    for (const char* key : reals) {
        const pugi::xml_node v = valueOf(root, key);
        if (std::string(v.name()) != "real" && std::string(v.name()) != "integer") {
            p.error += std::string(" ") + key + " is not a number;";
        }
    }
    for (const char* key : colours) {
        const pugi::xml_node v = valueOf(root, key);
        int n = 0;
        for (pugi::xml_node c = v.child("real"); c; c = c.next_sibling("real")) {
            const double x = c.text().as_double(-1);
            // A value in range adds 1 and one out of range adds 100, so 4 is reached by exactly
            // four good values; three good ones and a 1.5 give 103. An empty element reads as −1
            // and counts as out of range.
            n += (x >= 0 && x <= 1) ? 1 : 100;
        }
        if (std::string(v.name()) != "array" || n != 4) {
            p.error += std::string(" ") + key + " is not four reals 0..1;";
        }
    }
    const pugi::xml_node texture = valueOf(root, "texture"), max = valueOf(root, "maxParticles"),
                         additive = valueOf(root, "additive");
    // A boolean in a property list is an empty element, so its name, true or false, is the value.
    if (std::string(texture.name()) != "string" || std::string(max.name()) != "integer" ||
        (std::string(additive.name()) != "true" && std::string(additive.name()) != "false")) {
        p.error += " texture, maxParticles or additive missing;";
    }
    p.texture = texture.text().as_string();
    p.maxParticles = max.text().as_int();
    p.duration = valueOf(root, "duration").text().as_double();
    p.emissionRate = valueOf(root, "emissionRate").text().as_double();
    p.life = valueOf(root, "life").text().as_double();
    p.lifeVariance = valueOf(root, "lifeVariance").text().as_double();
    p.additive = std::string(additive.name()) == "true";
    return p;
}

// True when the file starts as its extension says: "OggS" pages with a Vorbis header, or MP3
// frames (an ID3 tag or a frame sync).
inline bool hasContainer(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Filled with zeros, so the checks below can index into it even when the file is shorter.
    std::string head(64, '\0');
    in.read(head.data(), 64);
    if (file.extension() == ".ogg") {
        return head.compare(0, 4, "OggS") == 0 && head.find("vorbis") != std::string::npos;
    }
    const auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
    // A frame sync is eleven set bits: 0xFF, then the top three bits of the next byte, as in 0xFB
    // & 0xE0 = 0xE0. The bytes are made unsigned above because a signed char would never equal
    // 0xFF.
    return head.compare(0, 3, "ID3") == 0 || (b0 == 0xFF && (b1 & 0xE0) == 0xE0);
}

// The defaults are what an empty sound gets, and they fall outside the limits of the sound test.
struct SoundLevels {
    double seconds = 0;
    double peakDb = -200;
    double edge = 1;  // largest magnitude (0..1) of the first and last ten sample frames
};

// Measures interleaved 16-bit samples at 44.1 kHz.
inline SoundLevels measure(const int16_t* samples, size_t count, int channels) {
    SoundLevels l;
    if (count == 0) {
        return l;
    }
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        // Widened to int first, as the magnitude of −32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    l.seconds = static_cast<double>(count / channels) / 44100.0;
    // Full scale is 0 dB and half of it, 16384, about −6 dB. The floor of 1 keeps silence away
    // from log10(0) and gives about −90 dB.
    l.peakDb = 20 * std::log10(std::max(1, peak) / 32768.0);
    // Ten frames are 20 samples in stereo. Half the count is the upper bound, so in a very short
    // sound the two ends do not overlap.
    const size_t edge = std::min(count / 2, static_cast<size_t>(10 * channels));
    int worst = 0;
    for (size_t i = 0; i < edge; ++i) {
        worst = std::max({worst, std::abs(static_cast<int>(samples[i])), std::abs(static_cast<int>(samples[count - 1 - i]))});
    }
    l.edge = worst / 32768.0;
    return l;
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace assetcheck
