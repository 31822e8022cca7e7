#pragma once

#include "Recipe.hpp"

#include <string>
#include <vector>

namespace assetgen {

// Sample rate of every sound, samples per second.
constexpr int SAMPLE_RATE = 44100;
// The peak every sound is normalised to: −3 dBFS.
constexpr double PEAK_LEVEL = 0.7079;

// Renders a sound recipe to mono samples in −1..1: the voices mixed, 3 ms fades at both ends,
// normalised to PEAK_LEVEL. Deterministic: noise is seeded from the sound's path and voice.
// Returns false and sets `message` for an unknown voice kind or a bad setting.
bool renderSound(const SoundRecipe& recipe, std::vector<float>& samples, std::string& message);

// Parses a frequency: Hz ("440") or a note name ("A4", "C#5", "Eb3"); 0 when it is neither.
double parseFrequency(const std::string& text);

// Encodes mono samples as Ogg Vorbis; false when the file cannot be written.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int serial);
// Encodes mono samples as MP3; false when the file cannot be written.
bool writeMp3(const std::string& path, const std::vector<float>& samples);

} // namespace assetgen
