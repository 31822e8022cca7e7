// The sound synthesizer: note names, one loudness, click-free ends, the same output every run.
#include "Synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetgen;

namespace {

// Builds sound recipes in memory, without a recipe file, and checks the samples rendered from
// them. recipe() turns pairs of voice kind and settings text into a SoundRecipe, using the same
// splitWords as the file reader tests, and renderSound fills the samples or returns false with a
// message. The path matters even though no file is written, because it seeds the noise.
SoundRecipe recipe(const std::string& path, std::vector<std::pair<std::string, std::string>> voices) {
    SoundRecipe r{path, 0, {}};
    for (const auto& [kind, settings] : voices) {
        SoundVoice v{kind, {}};
        for (const auto& word : splitWords(settings)) {
            const auto eq = word.find('=');
            // Cuts at the first `=`: "f=440" gives "f" and "440". A word without one would be
            // stored whole as both key and value.
            v.params.set(word.substr(0, eq), word.substr(eq + 1));
        }
        r.voices.push_back(v);
    }
    return r;
}

} // namespace

TEST(SoundFrequencies, NotesAndHertz) {
    // Text has to be a note or a number to its last character; "A4x" and "12k" give 0, as does a
    // note without its octave.
    const std::vector<std::pair<std::string, double>> cases = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Eb3", 155.563},
        {"1200", 1200.0}, {"H4", 0.0}, {"A", 0.0}, {"A4x", 0.0}, {"", 0.0}, {"12k", 0.0},
    };
    for (const auto& [text, hz] : cases) {
        EXPECT_NEAR(parseFrequency(text), hz, 0.01) << text;
    }
}

TEST(SoundRender, EveryVoiceKindPeaksAtMinusThreeWithQuietEnds) {
    const std::vector<std::pair<std::string, std::string>> voices = {
        {"tone", "f=440 dur=0.2 wave=square"}, {"tone", "f=C5:C6 dur=0.2 wave=saw vib=5 vibdepth=0.3"},
        {"pluck", "f=1200 dur=0.05"},          {"noise", "lp=6000:1000 hp=400 dur=0.12"},
        {"fm", "f=E6 ratio=2 index=1.5 dur=0.3"},
    };
    for (const auto& voice : voices) {
        std::vector<float> samples;
        std::string message;
        // Must be fatal: front() and back() below are undefined on an empty vector.
        ASSERT_TRUE(renderSound(recipe("Sounds/test.ogg", {voice}), samples, message)) << voice.second << message;
        float peak = 0;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, PEAK_LEVEL, 1e-4) << voice.second;
        EXPECT_LT(std::abs(samples.front()), 1e-3) << voice.second;
        EXPECT_LT(std::abs(samples.back()), 1e-3) << voice.second;
    }
}

TEST(SoundRender, SameRecipeSameSamplesAndPathsSeedTheNoise) {
    const auto voice = std::pair<std::string, std::string>{"noise", "dur=0.1"};
    std::vector<float> a, b, c;
    std::string message;
    ASSERT_TRUE(renderSound(recipe("Sounds/a.ogg", {voice}), a, message));
    ASSERT_TRUE(renderSound(recipe("Sounds/a.ogg", {voice}), b, message));
    ASSERT_TRUE(renderSound(recipe("Sounds/b.ogg", {voice}), c, message));
    // Compared exactly, with no tolerance: the same recipe has to give identical floats.
    EXPECT_EQ(a, b);
    // The two recipes differ in their path alone.
    EXPECT_NE(a, c);
}

TEST(SoundRender, RefusesUnknownVoicesBadNotesAndSilence) {
    // In order: an unknown kind, a note that does not parse, a frequency of 0, and a gain of 0
    // that leaves nothing to bring up to the peak level.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"drum", "dur=0.1"}, {"tone", "f=Q9 dur=0.1"}, {"pluck", "f=0 dur=0.1"}, {"tone", "f=440 dur=0.1 gain=0"},
    };
    for (const auto& voice : cases) {
        std::vector<float> samples;
        std::string message;
        EXPECT_FALSE(renderSound(recipe("Sounds/x.ogg", {voice}), samples, message)) << voice.first;
        EXPECT_FALSE(message.empty());
    }
}
