// assetgen: draws every picture, packs the sprite sheets, synthesizes the sounds, writes the
// particle files and copies fonts, layouts and shaders into the game's resource root.
#include "Atlas.hpp"
#include "Canvas.hpp"
#include "ContactSheet.hpp"
#include "GamePng.hpp"
#include "Paint.hpp"
#include "Painters.hpp"
#include "Particles.hpp"
#include "Recipe.hpp"
#include "Synth.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// An empty out or contactSheet means that this output is not wanted; parseArgs insists on at least
// one of them.
struct Options {
    fs::path content = ORBOLO_CONTENT_DIR;
    fs::path out;
    fs::path contactSheet;
    std::string filter;
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// Collects problems from all threads; the run fails if there is any.
class Problems {
public:
    void add(const std::string& message) {
        std::lock_guard<std::mutex> guard(_lock);
        _messages.push_back(message);
    }
    // Builds the FILE:LINE: message form and hands it to the overload above, which takes the lock.
    void add(const RecipeError& e) { add(e.file + ":" + std::to_string(e.line) + ": " + e.message); }
    // any and print read the list without the lock, so call them only while no worker is running.
    // parallel joins its threads before it returns, which makes the calls in main fit this rule.
    bool any() const { return !_messages.empty(); }
    void print() const {
        for (const auto& m : _messages) {
            std::fprintf(stderr, "assetgen: %s\n", m.c_str());
        }
    }

private:
    std::mutex _lock;
    std::vector<std::string> _messages;
};

// Runs count tasks on up to `jobs` threads.
void parallel(size_t count, unsigned jobs, const std::function<void(size_t)>& task) {
    // The shared counter gives each index to exactly one thread, and a thread that finishes early
    // simply takes the next one, so long and short tasks even out.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    // No more threads than tasks: 3 tasks with 8 jobs start 3 threads, and 0 tasks start none.
    for (unsigned t = 0; t < std::min<size_t>(jobs, count); ++t) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) {
                task(i);
            }
        });
    }
    // Joining here lets tasks refer to the caller's locals, and lets the caller read the results
    // as soon as parallel returns.
    for (auto& th : threads) {
        th.join();
    }
}

// Looks at the folder itself, not at its subfolders. A missing folder gives an empty list, not an
// error.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory order is unspecified. Sorting makes the recipe order, and with it the sheet
    // contents and the sound serials, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the line ends as they are in text on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Fonts: "GAME_FILE ROLE SOURCE_FILE LICENCE_FILE" per line; ROLE is number, text or title.
struct FontEntry {
    // gameFile is relative to the output folder, and its stem also names the copied licence.
    std::string gameFile, role;
    // Both paths are used as written in fonts.txt and not joined to the content folder, so
    // relative ones start from the working directory.
    fs::path source, licence;
};

bool readFonts(const fs::path& file, std::vector<FontEntry>& out, Problems& problems) {
    RecipeError error;
    // The text returned by the callback becomes the error message for that line, and "" accepts
    // it. Fonts accepted before a bad line stay in out.
    const bool read = readRecipeLines(file.string(), error, [&out](const std::vector<std::string>& w) -> std::string {
        if (w.size() != 4 || (w[1] != "number" && w[1] != "text" && w[1] != "title")) {
            return "expected: GAME_FILE number|text|title SOURCE LICENCE";
        }
        out.push_back({w[0], w[1], w[2], w[3]});
        return "";
    });
    if (!read) {
        problems.add(error);
    }
    return read;
}

// The first font with the role wins; later ones with the same role are still copied to the output.
// Without a match the result is an empty string.
std::string fontFor(const std::vector<FontEntry>& fonts, const std::string& role) {
    for (const auto& f : fonts) {
        if (f.role == role) {
            return f.source.string();
        }
    }
    return {};
}

void copyFonts(const std::vector<FontEntry>& fonts, const fs::path& out, Problems& problems) {
    for (const auto& f : fonts) {
        const fs::path target = out / f.gameFile;
        // A game file fonts/Title.ttf gets its licence at fonts/LICENSES/Title.txt, so two fonts
        // with the same stem would share one licence file.
        const fs::path licence = out / "fonts" / "LICENSES" / (fs::path(f.gameFile).stem().string() + ".txt");
        std::error_code ec;
        // The result is not checked here: if the folder is missing, the copy below fails and sets
        // ec again.
        fs::create_directories(target.parent_path(), ec);
        fs::create_directories(licence.parent_path(), ec);
        fs::copy_file(f.source, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            problems.add("cannot copy font " + f.source.string() + ": " + ec.message());
            // A font that could not be copied gets no licence file either.
            continue;
        }
        fs::copy_file(f.licence, licence, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            problems.add("cannot copy licence " + f.licence.string() + ": " + ec.message());
        }
    }
}

// Copies every file under content/<from> to <out>/<to>, keeping the folder structure.
int copyTree(const fs::path& from, const fs::path& to, Problems& problems) {
    int count = 0;
    // A content tree without this folder is accepted and counts as 0 files.
    if (!fs::is_directory(from)) {
        return 0;
    }
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The path below from is kept: with from = content/layouts, the file
        // content/layouts/menu/a.txt goes to menu/a.txt under to.
        const fs::path target = to / fs::relative(entry.path(), from);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            problems.add("cannot copy " + entry.path().string() + ": " + ec.message());
        }
        // Failed copies are counted too, but main prints the totals only when there was no
        // problem.
        ++count;
    }
    return count;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It returns false when the option comes last.
        auto value = [&](fs::path& target) {
            if (i + 1 >= argc) {
                return false;
            }
            target = argv[++i];
            return true;
        };
        // Receives the values that are not paths, because the lambda can only fill an fs::path.
        fs::path text;
        if (a == "--content") {
            if (!value(o.content)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheet)) return false;
        } else if (a == "--filter") {
            if (!value(text)) return false;
            o.filter = text.string();
        } else if (a == "--jobs") {
            if (!value(text)) return false;
            // atoi gives 0 for text that is no number, so such a value, like 0 or a negative one,
            // means one job.
            o.jobs = std::max(1, std::atoi(text.c_str()));
        } else {
            return false;
        }
    }
    return !o.out.empty() || !o.contactSheet.empty();
}

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen [--content DIR] [--out DIR] [--contact-sheet FILE] [--filter TEXT] [--jobs N]\n"
                 "  --out DIR            write the whole resource root to DIR\n"
                 "  --contact-sheet FILE write one PNG showing every picture with its name\n"
                 "  --filter TEXT        only pictures whose path contains TEXT (contact sheet)\n");
}

// Gathers the recipes of all files into one list, whose order the pictures follow later. A bad
// file is reported and reading goes on with the next, so one run can show the problems of several
// files.
std::vector<PictureRecipe> readPictures(const fs::path& artDir, Problems& problems) {
    std::vector<PictureRecipe> recipes;
    for (const fs::path& file : filesIn(artDir, ".txt")) {
        // The palette sits in the same folder but has its own format, which main reads with
        // readPalette.
        if (file.filename() == "palette.txt") {
            continue;
        }
        RecipeError error;
        if (!readPictureRecipes(file.string(), recipes, error)) {
            problems.add(error);
        }
    }
    std::set<std::string> seen;
    for (const auto& r : recipes) {
        // Paths must be unique across all files, because two recipes with one path would have two
        // threads writing the same file.
        if (!seen.insert(r.path).second) {
            problems.add("picture '" + r.path + "' is made twice");
        }
        // drawPictures calls the painter without testing for null, so an unknown name has to be
        // caught here; main stops before drawing when anything was reported.
        if (!findPainter(r.painter)) {
            problems.add("picture '" + r.path + "': unknown painter '" + r.painter + "'");
        }
    }
    return recipes;
}

std::vector<Image> drawPictures(const std::vector<PictureRecipe>& recipes, unsigned jobs) {
    // Sized before the threads start, so each task fills its own slot without a lock and picture i
    // belongs to recipe i. The writing functions below depend on this pairing.
    std::vector<Image> pictures(recipes.size());
    parallel(recipes.size(), jobs, [&](size_t i) {
        const PictureRecipe& r = recipes[i];
        // Unless the recipe sets it, the factor is 2 up to 1,200,000 pixels and 1 above: 1280 x
        // 720 has 921,600 and gets 2, while 1920 x 1080 has 2,073,600 and gets 1.
        const int supersample = static_cast<int>(r.params.num("supersample", r.width * r.height > 1200000 ? 1 : 2));
        Canvas canvas(r.width, r.height, supersample);
        (*findPainter(r.painter))(canvas, r.params);
        pictures[i] = canvas.finish();
    });
    return pictures;
}

void writePictures(const std::vector<PictureRecipe>& recipes, const std::vector<Image>& pictures,
                   const fs::path& out, unsigned jobs, Problems& problems) {
    parallel(recipes.size(), jobs, [&](size_t i) {
        const fs::path target = out / recipes[i].path;
        std::error_code ec;
        // Several threads may create the same folder at once. ec is not read: when the folder is
        // really missing, the write below is what reports the problem.
        fs::create_directories(target.parent_path(), ec);
        if (!writeGamePng(pictures[i], target.string())) {
            problems.add("cannot write " + target.string());
        }
    });
}

int writeSheets(const std::vector<PictureRecipe>& recipes, const std::vector<Image>& pictures, const fs::path& out,
                unsigned jobs, Problems& problems) {
    // Groups the pictures by sheet name, as indices that are valid in both recipes and pictures.
    // Pictures without a sheet are left to writePictures.
    std::map<std::string, std::vector<size_t>> sheets;
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (!recipes[i].sheet.empty()) {
            sheets[recipes[i].sheet].push_back(i);
        }
    }
    // parallel works by index, which a map does not offer, so the groups are copied to a vector in
    // name order.
    std::vector<std::pair<std::string, std::vector<size_t>>> list(sheets.begin(), sheets.end());
    parallel(list.size(), jobs, [&](size_t s) {
        const auto& [name, members] = list[s];
        std::vector<std::string> names;
        std::vector<const Image*> images;
        for (size_t i : members) {
            names.push_back(recipes[i].path);
            // The atlas reads the pictures through pointers, so pictures must not be resized while
            // the sheets are made.
            images.push_back(&pictures[i]);
        }
        Atlas atlas;
        if (!packAtlas(names, images, 2, 4096, atlas)) {
            problems.add("sheet '" + name + "' does not fit in 4096 x 4096");
            return;
        }
        // A sheet called ui gives ui_atlas.png and ui.plist. The plist is given the bare file name
        // of the texture, and both files go into the same folder.
        const std::string texture = name + "_atlas.png";
        if (!writeGamePng(atlas.texture, (out / texture).string()) ||
            !writeText(out / (name + ".plist"), atlasPlist(atlas, texture))) {
            problems.add("cannot write sheet '" + name + "'");
        }
    });
    return static_cast<int>(list.size());
}

// Bad recipe files are reported but do not stop the rest: the sounds read so far and those of the
// other files are still rendered.
int writeSounds(const fs::path& soundDir, const fs::path& out, unsigned jobs, Problems& problems) {
    std::vector<SoundRecipe> sounds;
    for (const fs::path& file : filesIn(soundDir, ".txt")) {
        RecipeError error;
        if (!readSoundRecipes(file.string(), sounds, error)) {
            problems.add(error);
        }
    }
    parallel(sounds.size(), jobs, [&](size_t i) {
        const SoundRecipe& s = sounds[i];
        std::vector<float> samples;
        std::string message;
        if (!renderSound(s, samples, message)) {
            problems.add("sound '" + s.path + "': " + message);
            return;
        }
        const fs::path target = out / s.path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // The path's extension picks the encoder: exactly ".mp3" gives MP3, anything else Ogg
        // Vorbis.
        const bool mp3 = target.extension() == ".mp3";
        // The Ogg serial comes from the sound's place in the list, so the third sound gets 1002 on
        // every run. Adding a sound before it shifts its serial, and with it the bytes of the
        // file.
        if (!(mp3 ? writeMp3(target.string(), samples) : writeOgg(target.string(), samples, 1000 + static_cast<int>(i)))) {
            problems.add("cannot write " + target.string());
        }
    });
    return static_cast<int>(sounds.size());
}

int writeParticles(const fs::path& dir, const std::vector<PictureRecipe>& pictures, const fs::path& out,
                   Problems& problems) {
    // The pictures made in this run, by path. A particle texture must be one of them, so the
    // caller has to pass the full list and not a filtered one.
    std::set<std::string> known;
    for (const auto& p : pictures) {
        known.insert(p.path);
    }
    int count = 0;
    for (const fs::path& file : filesIn(dir, ".particle")) {
        ParticleEffect effect;
        RecipeError error;
        // The plist takes its name from the recipe file: spark.particle becomes spark.plist.
        if (!readParticleRecipe(file.string(), file.stem().string() + ".plist", effect, error)) {
            problems.add(error);
            continue;
        }
        if (!known.count(effect.texture)) {
            // An unknown texture is reported but the effect is still written; the problem alone
            // makes the run fail.
            problems.add(file.string() + ": texture '" + effect.texture + "' is not a picture we make");
        }
        if (!writeText(out / effect.path, effect.plist)) {
            problems.add("cannot write " + effect.path);
        }
        ++count;
    }
    return count;
}

} // namespace

// Exit codes: 0 for success, 1 for reported problems, 2 for wrong arguments. Fonts, palette and
// recipes are all read before the first check, so their problems are shown together.
int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage();
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    Problems problems;

    std::vector<FontEntry> fonts;
    std::map<std::string, Color> palette;
    RecipeError error;
    // When readFonts fails, loadFonts is skipped, and the message below follows the one for the
    // bad line.
    if (!readFonts(o.content / "fonts" / "fonts.txt", fonts, problems) ||
        !loadFonts(fontFor(fonts, "number"), fontFor(fonts, "text"), fontFor(fonts, "title"))) {
        problems.add("cannot load the three fonts");
    }
    if (!readPalette((o.content / "art" / "palette.txt").string(), palette, error)) {
        problems.add(error);
    }
    // Set before drawPictures starts its threads and not changed again while they run.
    setPalette(palette);
    std::vector<PictureRecipe> recipes = readPictures(o.content / "art", problems);
    // Nothing has been drawn or written yet, so a content error leaves the output folder as it
    // was.
    if (problems.any()) {
        problems.print();
        return 1;
    }
    // Only a run that makes nothing but a contact sheet may drop pictures before drawing, which
    // saves time. With --out the full list is needed for the files, the sheets and the particle
    // textures.
    if (!o.filter.empty() && o.out.empty()) {
        std::erase_if(recipes, [&](const PictureRecipe& r) { return r.path.find(o.filter) == std::string::npos; });
    }
    const std::vector<Image> pictures = drawPictures(recipes, o.jobs);

    int sheets = 0, sounds = 0, particles = 0, copied = 0;
    if (!o.out.empty()) {
        fs::create_directories(o.out);
        writePictures(recipes, pictures, o.out, o.jobs, problems);
        sheets = writeSheets(recipes, pictures, o.out, o.jobs, problems);
        sounds = writeSounds(o.content / "sounds", o.out, o.jobs, problems);
        particles = writeParticles(o.content / "particles", recipes, o.out, problems);
        copyFonts(fonts, o.out, problems);
        copied += copyTree(o.content / "layouts", o.out / "layouts", problems);
        copied += copyTree(o.content / "shaders", o.out / "shaders", problems);
    }
    if (!o.contactSheet.empty()) {
        // Works on copies, so the filter narrows the contact sheet while recipes keeps the count
        // for the summary. If the filter was already applied above, all entries pass again.
        std::vector<PictureRecipe> shown = recipes;
        std::vector<Image> shownPictures = pictures;
        if (!o.filter.empty()) {
            shown.clear();
            shownPictures.clear();
            for (size_t i = 0; i < recipes.size(); ++i) {
                if (recipes[i].path.find(o.filter) != std::string::npos) {
                    // Both lists grow together, so that each picture keeps its own recipe.
                    shown.push_back(recipes[i]);
                    shownPictures.push_back(pictures[i]);
                }
            }
        }
        // A bare file name such as sheet.png has an empty parent path, and there is no folder to
        // create.
        if (!o.contactSheet.parent_path().empty()) {
            fs::create_directories(o.contactSheet.parent_path());
        }
        if (!contactSheet(shown, shownPictures).writePng(o.contactSheet.string())) {
            problems.add("cannot write " + o.contactSheet.string());
        }
    }
    // Unlike the first check, this one comes after writing: files already made stay on disk, and
    // the exit code tells the caller that the set is incomplete.
    if (problems.any()) {
        problems.print();
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu pictures, %d sheets, %d sounds, %d particle files, %zu fonts, %d copied files in %.1f s\n",
                recipes.size(), sheets, sounds, particles, fonts.size(), copied, seconds);
    return 0;
}
