// The built resource root holds every file the game loads by name, and each one loads:
// pictures decode at their size, sheet frames match their files, sounds decode at one loudness,
// fonts open, particle effects have every key. The list lives in content/asset-list.txt.
#include "AssetRoot.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace assetcheck;

namespace {

// Parsed on the first call and then shared by the tests. Lines that did not parse are absent from
// its entries and show up in its errors.
const AssetList& assets() {
    static const AssetList list = readAssetList(fs::path(ORBOLO_TEST_SOURCE_DIR) / "content" / "asset-list.txt");
    return list;
}

fs::path root() { return fs::path(ORBOLO_TEST_ASSETS); }

} // namespace

// Tests such as the picture and font ones loop over the entries of one kind and would pass with
// nothing to loop over, so each kind needs at least one entry here.
TEST(AssetList, NamesEveryKindOfAsset) {
    const AssetList& list = assets();
    // Calling front() holds because gtest evaluates the streamed message when the check has
    // failed, and then there is at least one error.
    EXPECT_TRUE(list.errors.empty()) << list.errors.front();
    for (const char* kind : {"picture", "sheet", "sound", "font", "particle"}) {
        EXPECT_TRUE(std::any_of(list.entries.begin(), list.entries.end(),
                                [&](const AssetEntry& e) { return e.kind == kind; }))
            << "no " << kind << " in the list";
    }
}

TEST(AssetRootPictures, EachDecodesAtItsSize) {
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "picture") {
            continue;
        }
        const Picture p = loadPicture(root() / e.path);
        ASSERT_TRUE(p.ok()) << e.path << " does not decode";
        EXPECT_EQ(p.width, e.width) << e.path;
        EXPECT_EQ(p.height, e.height) << e.path;
        // Nothing we draw is fully transparent.
        bool visible = false;
        // The pixels are RGBA, so the alpha bytes sit at 3, 7, 11 and so on; the loop stops at the
        // first one above zero.
        for (size_t i = 3; i < p.rgba.size() && !visible; i += 4) {
            visible = p.rgba[i] > 0;
        }
        EXPECT_TRUE(visible) << e.path << " is empty";
    }
}

// Works in two passes: the first loads and checks the sheets, the second looks up the pictures
// that name a sheet. A picture may stand before its sheet in the list, so the passes cannot be
// merged.
TEST(AssetRootSheets, FramesLieInsideTheirTextureAndMatchTheirFiles) {
    std::map<std::string, Sheet> sheets;
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "sheet") {
            continue;
        }
        Sheet sheet = loadSheet(root() / e.path);
        ASSERT_TRUE(sheet.ok()) << e.path << ": " << sheet.error;
        EXPECT_LE(sheet.texture.width, 4096) << e.path;
        EXPECT_LE(sheet.texture.height, 4096) << e.path;
        EXPECT_EQ(sheet.texture.width, sheet.width) << e.path << ": size differs from the texture";
        EXPECT_EQ(sheet.texture.height, sheet.height) << e.path << ": size differs from the texture";
        for (const auto& [name, f] : sheet.frames) {
            // The right and bottom edges are exclusive: in a 256-wide sheet a frame at x 192 may
            // be 64 wide, as 192 + 64 = 256. A coordinate absent from the plist was read as −1 and
            // fails here.
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= sheet.width &&
                        f.y + f.h <= sheet.height)
                << e.path << ": frame " << name << " lies outside the texture";
        }
        EXPECT_EQ(overlappingFrames(sheet), "") << e.path;
        // Keyed by the file name without folder or extension, the form in which pictures name
        // their sheet. The sheet is moved, so this has to be its last use in the loop.
        sheets[fs::path(e.path).stem().string()] = std::move(sheet);
    }
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "picture" || e.sheet.empty()) {
            continue;
        }
        ASSERT_TRUE(sheets.count(e.sheet)) << e.path << ": no sheet " << e.sheet;
        const Sheet& sheet = sheets[e.sheet];
        auto it = sheet.frames.find(e.path);
        ASSERT_NE(it, sheet.frames.end()) << e.path << " is not a frame of " << e.sheet << ".plist";
        EXPECT_EQ(it->second.w, e.width) << e.path;
        EXPECT_EQ(it->second.h, e.height) << e.path;
        EXPECT_TRUE(frameMatches(sheet, it->second, loadPicture(root() / e.path)))
            << e.path << ": the frame's pixels differ from the file";
    }
}

class AssetRootSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its audio driver during SDL_Init, so the variable must be set before; the
        // dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // SDL_mixer converts loaded sounds to the format opened here. The sound test and measure()
        // rely on it: signed 16-bit samples, two channels, 44100 frames a second.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(AssetRootSounds, EachDecodesShortAndAtOneLoudness) {
    int count = 0;
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "sound") {
            continue;
        }
        ++count;
        const fs::path file = root() / e.path;
        ASSERT_TRUE(fs::exists(file)) << e.path;
        EXPECT_TRUE(hasContainer(file)) << e.path << " is not " << file.extension();
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        ASSERT_NE(chunk, nullptr) << e.path << ": " << Mix_GetError();
        // alen counts bytes and a sample has two: 176400 bytes are 88200 samples, or 44100 stereo
        // frames, one second. The levels are plain numbers, so the chunk can be freed before they
        // are checked.
        const SoundLevels levels = measure(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / 2, 2);
        Mix_FreeChunk(chunk);
        EXPECT_GT(levels.seconds, 0.02) << e.path;
        EXPECT_LT(levels.seconds, 2.0) << e.path << " is too long for an effect";
        // Normalised to −3 dBFS; lossy coding moves the peak a little either way, never to clipping.
        EXPECT_GT(levels.peakDb, -4.5) << e.path;
        EXPECT_LT(levels.peakDb, -1.0) << e.path;
        EXPECT_LT(levels.edge, 0.05) << e.path << " starts or ends with a click";
    }
    EXPECT_GT(count, 0);
}

TEST(AssetRootFonts, EachOpensAndHasDigits) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "font") {
            continue;
        }
        TTF_Font* font = TTF_OpenFont((root() / e.path).string().c_str(), 48);
        ASSERT_NE(font, nullptr) << e.path << ": " << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "0123456789 Orbolo", &w, &h), 0) << e.path;
        EXPECT_GT(w, 100) << e.path;
        for (char digit = '0'; digit <= '9'; ++digit) {
            EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(digit))) << e.path << " lacks " << digit;
        }
        TTF_CloseFont(font);
        // A font at fonts/Name.ttf needs fonts/LICENSES/Name.txt. The order around && matters:
        // file_size throws for a file that does not exist.
        const fs::path licence = root() / "fonts" / "LICENSES" / (fs::path(e.path).stem().string() + ".txt");
        EXPECT_TRUE(fs::exists(licence) && fs::file_size(licence) > 100) << "no licence for " << e.path;
    }
    TTF_Quit();
}

TEST(AssetRootParticles, EachHasEveryKeyAndItsTexture) {
    for (const AssetEntry& e : assets().entries) {
        if (e.kind != "particle") {
            continue;
        }
        const Particle p = loadParticle(root() / e.path);
        ASSERT_TRUE(p.error.empty()) << e.path << ": " << p.error;
        // The texture path is taken from the resource root here, while loadSheet looks beside the
        // sheet's own file.
        const Picture texture = loadPicture(root() / p.texture);
        EXPECT_TRUE(texture.ok()) << e.path << ": texture " << p.texture;
        EXPECT_GT(p.maxParticles, 0) << e.path;
        EXPECT_GT(p.life, 0) << e.path;
    }
}

TEST(AssetRootParticles, BlockBreaksBurstBrieflyInAFewSparks) {
    for (const char* name : {"Explosion1.plist", "Explosion2.plist", "Explosion3.plist"}) {
        const Particle p = loadParticle(root() / name);
        ASSERT_TRUE(p.error.empty()) << name;
        // The longest case: a spark emitted at the very end of the burst that lives its life plus
        // the full variance.
        EXPECT_LE(p.life + p.lifeVariance + p.duration, 0.45) << name << " outlives the break";
        EXPECT_TRUE(p.additive) << name;
    }
    const Particle sparks = loadParticle(root() / "Explosion2.plist");
    // The lower of the cap and what the rate gives in the duration: with a cap of 50, 160 a second
    // for 0.1 s gives 16.
    const double emitted = std::min<double>(sparks.maxParticles, sparks.emissionRate * sparks.duration);
    EXPECT_GE(emitted, 12);
    EXPECT_LE(emitted, 20);
}

TEST(AssetRootCopies, LayoutsAndShadersArrivePresentAndUnchanged) {
    const fs::path content = fs::path(ORBOLO_TEST_SOURCE_DIR) / "content";
    for (const char* folder : {"layouts", "shaders"}) {
        if (!fs::is_directory(content / folder)) {
            continue;
        }
        // Goes from source to copy, with subfolders kept in the relative path, so a file present
        // just in the resource root is not reported.
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const fs::path copy = root() / folder / fs::relative(entry.path(), content / folder);
            ASSERT_TRUE(fs::exists(copy)) << copy;
            EXPECT_EQ(readBytes(copy), readBytes(entry.path())) << copy;
        }
    }
}
