// Reading the recipe files: words and comments, ranges, and a clear error for each bad line.
#include "Particles.hpp"
#include "Recipe.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace assetgen;

namespace {

// Checks the recipe readers from the bottom up: first how a line splits into words and how a
// numbered range expands, then whole picture, sound and particle files built on those. Each file
// test writes its text into a temporary folder with write, hands the returned path to a reader,
// and looks either at the filled result or at the RecipeError. The readers report failure by
// returning false, so the error is looked at after that.
std::string write(TempFolder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder.file(name);
    // The stream is a temporary and closes with this statement, so the reader sees the whole text.
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(RecipeWords, QuotesGroupAndColoursAreNotComments) {
    EXPECT_EQ(splitWords("a b  c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitWords("x text=\"Good job!\" y"), (std::vector<std::string>{"x", "text=Good job!", "y"}));
    EXPECT_EQ(splitWords("a color=#23D5F5 # a comment"), (std::vector<std::string>{"a", "color=#23D5F5"}));
    // A `#` directly before the colour digits stays even at the start of a word, while the one
    // followed by a blank above ends the line.
    EXPECT_EQ(splitWords("cyan #23D5F5"), (std::vector<std::string>{"cyan", "#23D5F5"}));
    EXPECT_EQ(splitWords("# only a comment"), std::vector<std::string>{});
    // Inside quotes a `#` is plain text, and the quotes themselves are dropped.
    EXPECT_EQ(splitWords("t=\"# kept\""), (std::vector<std::string>{"t=# kept"}));
}

TEST(RecipeRanges, ExpandEachNumber) {
    const auto r = expandRange("blocks/block_{1..3}.png");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (std::pair<std::string, int>{"blocks/block_1.png", 1}));
    EXPECT_EQ(r[2], (std::pair<std::string, int>{"blocks/block_3.png", 3}));
    // Both bounds are included, so equal bounds give one entry and not none.
    EXPECT_EQ(expandRange("Guide{0..0}.png").size(), 1u);
    // Each of these but the first breaks the range form in one place: a bound missing, one dot, a
    // letter for a number, no closing brace. They are not errors; the text comes back unchanged as
    // a single entry numbered 0.
    for (const char* literal : {"plain.png", "a{1..}.png", "a{..3}.png", "a{1.3}.png", "a{x..3}.png", "a{1..3.png"}) {
        EXPECT_EQ(expandRange(literal), (std::vector<std::pair<std::string, int>>{{literal, 0}})) << literal;
    }
    EXPECT_EQ(expandRange("{2..3}").back(), (std::pair<std::string, int>{"3", 3}));
}

TEST(PictureRecipes, ReadRangesAndSettings) {
    TempFolder folder;
    const auto file = write(folder, "art.txt",
                            "# header\n"
                            "coin/c_{1..3}.png 200x100 coin_anim coin frame={} label=\"f {}\"\n"
                            "bg.png 1281x1378 - board_bg\n");
    std::vector<PictureRecipe> out;
    RecipeError error;
    ASSERT_TRUE(readPictureRecipes(file, out, error)) << error.message;
    // Three pictures from the range {1..3} and one from the plain line.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].path, "coin/c_2.png");
    EXPECT_EQ(out[1].width, 200);
    EXPECT_EQ(out[1].height, 100);
    EXPECT_EQ(out[1].sheet, "coin_anim");
    // out[1] is number 2 of its range, and that number replaces `{}` in the path, in a bare
    // setting and inside a quoted one.
    EXPECT_EQ(out[1].params.integer("frame"), 2);
    EXPECT_EQ(out[1].params.str("label"), "f 2");
    // A `-` in the sheet column means no sheet and is read as an empty string.
    EXPECT_EQ(out[3].sheet, "");
}

TEST(PictureRecipes, BadLinesNameTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.png 10x10 -\n", "expected"},
        {"a.png 10by10 - block\n", "bad size"},
        {"a.png 0x10 - block\n", "bad size"},
        {"a.png 5000x10 - block\n", "bad size"},
        {"a.png 10x10 - block level\n", "key=value"},
        {"a.png 10x10 - block =3\n", "key=value"},
    };
    for (const auto& [text, message] : cases) {
        TempFolder folder;
        std::vector<PictureRecipe> out;
        RecipeError error;
        EXPECT_FALSE(readPictureRecipes(write(folder, "bad.txt", "\n" + text), out, error)) << text;
        EXPECT_EQ(error.line, 2) << text;
        EXPECT_NE(error.message.find(message), std::string::npos) << text << ": " << error.message;
    }
}

TEST(SoundRecipes, VoicesJoinEverySoundOfTheirRange) {
    TempFolder folder;
    const auto file = write(folder, "s.txt",
                            "sound Sounds/one.ogg\n"
                            "tone f=440 dur=0.1\n"
                            "sound Sounds/Cheer{0..1}.ogg\n"
                            "tone f={}00 dur=0.2\n"
                            "noise dur=0.1\n");
    std::vector<SoundRecipe> out;
    RecipeError error;
    ASSERT_TRUE(readSoundRecipes(file, out, error)) << error.message;
    // One sound from the plain line plus Cheer0 and Cheer1 from the range.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].voices.size(), 1u);
    EXPECT_EQ(out[2].path, "Sounds/Cheer1.ogg");
    // The tone and the noise follow a sound line with a range, so both go to each sound of that
    // range.
    ASSERT_EQ(out[2].voices.size(), 2u);
    EXPECT_EQ(out[2].voices[0].params.str("f"), "100");
    // `{}` is replaced as text: number 0 makes "000" and number 1 makes "100", with no arithmetic
    // on the value.
    EXPECT_EQ(out[1].voices[0].params.str("f"), "000");

    std::vector<SoundRecipe> none;
    EXPECT_FALSE(readSoundRecipes(write(folder, "orphan.txt", "tone f=1\n"), none, error));
    EXPECT_EQ(error.line, 1);
}

TEST(ParticleRecipes, NeedEveryKeyOnceWithItsKindOfValue) {
    std::string full;
    // Built from the reader's own key list, so a key added there lands in this text too. A key
    // whose value is not a single number needs a branch here, or it gets 0.25 and the valid file
    // is refused.
    for (const std::string& key : particleKeys()) {
        if (key == "texture") {
            full += "texture particles/spark.png\n";
        } else if (key == "maxParticles") {
            full += "maxParticles 16\n";
        } else if (key == "additive") {
            full += "additive true\n";
        } else if (key.find("Color") != std::string::npos) {
            full += key + " 1 0.5 0 1\n";
        } else {
            full += key + " 0.25\n";
        }
    }
    TempFolder folder;
    ParticleEffect effect;
    RecipeError error;
    ASSERT_TRUE(readParticleRecipe(write(folder, "ok.particle", full), "ok.plist", effect, error)) << error.message;
    EXPECT_EQ(effect.texture, "particles/spark.png");
    EXPECT_NE(effect.plist.find("<key>maxParticles</key>\n\t<integer>16</integer>"), std::string::npos);
    EXPECT_NE(effect.plist.find("<key>additive</key>\n\t<true/>"), std::string::npos);
    EXPECT_NE(effect.plist.find("<array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>"),
              std::string::npos);

    auto without = [&](const std::string& key) {
        std::string text;
        std::istringstream in(full);
        for (std::string line; std::getline(in, line);) {
            // The blank after the key keeps a longer key that starts with the same letters, and
            // rfind from position 0 matches at the start of the line alone.
            if (line.rfind(key + " ", 0) != 0) {
                text += line + "\n";
            }
        }
        return text;
    };
    // A case with a bad value first takes the good line out, because adding a second line for the
    // same key would be refused as given twice instead.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {without("life"), "missing key 'life'"},
        {full + "life 1\n", "given twice"},
        {without("maxParticles") + "maxParticles 1.5\n", "bad value"},
        {without("additive") + "additive maybe\n", "bad value"},
        {without("startColor") + "startColor 1 1 1\n", "needs 4"},
        {full + "colour 1\n", "unknown key"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(readParticleRecipe(write(folder, "bad.particle", text), "bad.plist", effect, error)) << message;
        EXPECT_NE(error.message.find(message), std::string::npos) << error.message;
    }
}
