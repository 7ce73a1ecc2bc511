/*
 * Generates the demo's WAV files from saw-tooth samples, writes them under halvex/ in the game
 * folder and adds each path to game.files. Two effects are sized to exact byte counts on either
 * side of 262,144. A separate function writes a WAV whose data chunk declares more bytes than it
 * carries.
 */
#include "tests/kit/demo_sounds.h"

#include <string>

#include "tests/kit/kit_sounds.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

namespace kit {

namespace {

constexpr std::uint32_t kRateDemoSounds = 44100;
constexpr std::uint32_t kSpeechRate = 22050;

// A saw tooth of the period between low and low + 512 × (period − 1);
// never 0 when low is odd and the step even.
std::int16_t saw(std::uint32_t i, std::uint32_t period, std::int32_t low) {
  // With low −16001 and period 64, samples run −16001, −15489, … up to −16001 + 512 × 63 = 16255.
  // Adding multiples of 512 keeps low's odd parity, so no sample is 0.
  return static_cast<std::int16_t>(low + static_cast<std::int32_t>(i % period) * 512);
}

}  // namespace

std::vector<std::int16_t> demoPingSamples() {
  std::vector<std::int16_t> samples(kRateDemoSounds / 4);
  for (std::uint32_t i = 0; i < samples.size(); ++i) samples[i] = saw(i, 64, -16001);
  return samples;
}

std::vector<std::int16_t> demoThemeSamples(int part) {
  // Part 1 has 8820 stereo frames (0.2 s); any other part has 13230 (0.3 s).
  const std::uint32_t frames = part == 1 ? kRateDemoSounds / 5 : kRateDemoSounds * 3 / 10;
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (part == 1) {
      // Each frame pushes the left sample, then the right, with a different period for each
      // channel.
      samples.push_back(saw(i, 40, 3001));
      samples.push_back(saw(i, 25, -9001));
    } else {
      samples.push_back(saw(i, 33, -12001));
      samples.push_back(saw(i, 50, 1001));
    }
  }
  return samples;
}

std::vector<std::int16_t> demoThemeHeard(int loops) {
  std::vector<std::int16_t> heard = demoThemeSamples(1);
  const std::vector<std::int16_t> loop = demoThemeSamples(2);
  for (int i = 0; i < loops; ++i) heard.insert(heard.end(), loop.begin(), loop.end());
  return heard;
}

std::vector<std::int16_t> demoSoloSamples() {
  std::vector<std::int16_t> samples(kRateDemoSounds / 10);
  for (std::uint32_t i = 0; i < samples.size(); ++i) samples[i] = saw(i, 20, -4999);
  return samples;
}

std::vector<std::uint8_t> demoEffectOfSize(std::uint32_t size) {
  // 44 bytes of RIFF head, format and data chunk heads around the samples.
  const std::vector<std::int16_t> samples((size - 44) / 2, 700);
  std::vector<std::uint8_t> file =
      writeWav({fmtChunk(pcmFormat(1, kSpeechRate, 16)), dataChunk(sampleBytes(samples))}, size - 8);
  if (file.size() < size) file.push_back(0);
  return file;
}

void addDemoPlayableSounds(MinimalGameFolder& game) {
  // The speech is 2205 samples of a constant −300, 0.1 s at 22,050 Hz.
  const std::vector<std::int16_t> speech(kSpeechRate / 10, -300);
  const std::pair<std::string, std::vector<std::uint8_t>> files[] = {
      {"sound/ping.wav", pcmWav(demoPingSamples(), 1, kRateDemoSounds)},
      {"sound/theme1.wav", pcmWav(demoThemeSamples(1), 2, kRateDemoSounds)},
      {"sound/theme2.wav", pcmWav(demoThemeSamples(2), 2, kRateDemoSounds)},
      {"sound/solo1.wav", pcmWav(demoSoloSamples(), 1, kRateDemoSounds)},
      {kDemoCachedEffect, demoEffectOfSize(kDemoCachedEffectBytes)},
      {kDemoStreamedEffect, demoEffectOfSize(kDemoStreamedEffectBytes)},
      {kDemoSpeech, pcmWav(speech, 1, kSpeechRate)},
  };
  for (const auto& [name, bytes] : files) {
    writeFileAt(game.folder + "/halvex/" + name, bytes);
    game.files.push_back("halvex/" + name);
  }
}

void addDemoDamagedSound(MinimalGameFolder& game) {
  const std::vector<std::int16_t> damaged(100, 1200);
  // The data chunk's third field declares 100,000 bytes, while only the 200 bytes of 100 samples
  // follow.
  addDataFiles(game, {{kDemoDamagedSound, writeWav({fmtChunk(pcmFormat(1, kSpeechRate, 16)),
                                                     WavChunk{"data", sampleBytes(damaged), 100000}})}});
}

}  // namespace kit
