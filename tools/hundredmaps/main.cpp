// hundredmaps: checks the Hundred-balls maps and writes them as the C++ source that defines
// HundredMaps::MAPS, so the game carries them compiled in.
//
//   hundredmaps --out FILE MAP...   (the maps in order, one file each)
//
// Every map that breaks its form, has no block or has notes that disagree with its values is
// reported as FILE:LINE:FIELD: what is wrong; then nothing is written and the exit code is 1.
#include "modes/hundred/HundredMaps.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

/// `text` as the body of a C++ string literal: printable ASCII as it is, the rest escaped.
std::string literalBody(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out;
}

/// The source defining HundredMaps::MAPS; each map a run of literals, one per line of its text.
std::string source(const std::vector<fs::path>& files, const std::vector<std::string>& texts) {
    std::string out = "// Written by tools/hundredmaps from the map files named below; edit those, not this.\n"
                      "#include \"modes/hundred/HundredMaps.hpp\"\n\n"
                      "using namespace std::string_view_literals;\n\n"
                      "const std::array<std::string_view, HundredMaps::COUNT> HundredMaps::MAPS = {\n";
    for (size_t i = 0; i < texts.size(); ++i) {
        out += "    // " + files[i].filename().string() + "\n";
        const std::string& text = texts[i];
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start + 1);
            if (end == std::string::npos) end = text.size();
            out += "    \"" + literalBody(std::string_view(text).substr(start, end - start)) + "\"";
            out += end == text.size() ? "sv,\n" : "\n";
            start = end;
        }
    }
    return out + "};\n";
}

/// Writes `text` to `path` through a temporary file, so a failed run never leaves half a source.
bool writeFile(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

int usage() {
    std::fprintf(stderr, "usage: hundredmaps --out FILE MAP...  (%d map files, in order)\n", HundredMaps::COUNT);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args[0] != "--out") return usage();
    const fs::path out = args[1];
    const std::vector<fs::path> files(args.begin() + 2, args.end());
    if (files.size() != static_cast<size_t>(HundredMaps::COUNT)) return usage();

    std::vector<std::string> texts;
    bool sound = true;
    for (const fs::path& file : files) {
        std::optional<std::string> text = readFile(file);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read\n", file.string().c_str());
            sound = false;
            continue;
        }
        if (std::optional<HundredMaps::Error> error = HundredMaps::check(*text)) {
            std::fprintf(stderr, "%s\n", error->describe(file.string()).c_str());
            sound = false;
        }
        texts.push_back(std::move(*text));
    }
    if (!sound) return 1;
    if (!writeFile(out, source(files, texts))) {
        std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
        return 1;
    }
    return 0;
}
