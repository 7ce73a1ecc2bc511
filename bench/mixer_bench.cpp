// Ten seconds of a busy scene through the mixer in 512-frame calls, as the
// audio thread renders them: 32 voices (looping clips at 22,050 Hz mono and
// 44,100 Hz stereo, three streamed IMA ADPCM stereo files, a music voice
// with its loop part, and a film-sound feed at 22,050 Hz). The floor adds
// the same 32 sources into the float buffer without resampling. Both count
// the output's bytes, so the ratio is a ratio of speeds; both run on the
// calling thread and are timed by the wall clock, and realtime_factor is
// seconds of sound per second of wall time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "common/mapped_file.h"
#include "engine/audio/mixer.h"
#include "tests/kit/kit_sounds.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/temp_folder.h"

namespace {

using halvex::Mixer;
using halvex::PlayParams;
using halvex::SoundChannel;
using Samples = std::vector<std::int16_t>;

constexpr std::uint32_t kOutputRate = 44100;
constexpr std::uint32_t kCallFrames = 512;
constexpr std::uint32_t kCalls = 862;  // 10.0 s
constexpr double kSeconds = double{kCalls} * kCallFrames / kOutputRate;
constexpr int kClips = 27;
constexpr float kVolume = 0.3f;

Samples noise(std::uint32_t frames, std::uint16_t channels, std::uint64_t seed) {
  kit::PseudoRandom random(seed);
  Samples samples(std::size_t{frames} * channels);
  for (auto& sample : samples) sample = static_cast<std::int16_t>(static_cast<int>(random.below(8000)) - 4000);
  return samples;
}

// One source as it is stored: its frames and their rate and channels.
struct Source {
  std::uint32_t rate;
  std::uint16_t channels;
  Samples frames;
};

struct Scene {
  Scene() {
    mono = clip(Source{22050, 1, noise(22050, 1, 1)});
    stereo = clip(Source{44100, 2, noise(44100, 2, 2)});
    for (int i = 0; i < 3; ++i) {
      const kit::ImaWav file = kit::imaWav(noise(3 * 44100, 2, 10 + i), 2, 44100, 2048);
      streams.push_back(folder.write("strom" + std::to_string(i) + ".wav", file.file));
      sources.push_back(Source{44100, 2, file.decoded});
    }
    const Samples intro = noise(22050, 1, 20);
    const Samples loopPart = noise(4 * 44100, 2, 21);
    introPath = folder.write("musik1.wav", kit::pcmWav(intro, 1, 22050));
    loopPath = folder.write("musik2.wav", kit::pcmWav(loopPart, 2, 44100));
    sources.push_back(Source{44100, 2, loopPart});
    film = Source{22050, 2, noise(11 * 22050, 2, 30)};
    sources.push_back(film);
    for (int i = 0; i < kClips; ++i) {
      sources.push_back(i % 2 == 0 ? Source{22050, 1, mono->samples} : Source{44100, 2, stereo->samples});
    }
  }

  static std::shared_ptr<const halvex::SoundClip> clip(const Source& source) {
    auto clip = std::make_shared<halvex::SoundClip>();
    clip->rate = source.rate;
    clip->channels = source.channels;
    clip->samples = source.frames;
    return clip;
  }

  static std::unique_ptr<halvex::WavStream> stream(const std::string& path) {
    return std::make_unique<halvex::WavStream>(std::make_shared<const halvex::MappedFile>(path));
  }

  // A mixer with the 32 voices started.
  std::unique_ptr<Mixer> start() const {
    auto mixer = std::make_unique<Mixer>(kOutputRate);
    for (const std::string& path : streams) {
      mixer->playStream(stream(path), PlayParams{SoundChannel::Speech, kVolume, 0.0f, true});
    }
    mixer->playMusic(stream(introPath), stream(loopPath), PlayParams{SoundChannel::Music, kVolume, 0.0f, true});
    auto feed = std::make_shared<halvex::PcmFeed>(film.rate, film.channels);
    feed->append(film.frames.data(), static_cast<std::uint32_t>(film.frames.size() / film.channels));
    mixer->playFeed(feed, PlayParams{SoundChannel::Film, kVolume, 0.0f, false});
    for (int i = 0; i < kClips; ++i) {
      mixer->playClip(i % 2 == 0 ? mono : stereo, PlayParams{SoundChannel::Effects, kVolume, 0.25f, true});
    }
    return mixer;
  }

  kit::TempFolder folder;
  std::shared_ptr<const halvex::SoundClip> mono;
  std::shared_ptr<const halvex::SoundClip> stereo;
  std::vector<std::string> streams;
  std::string introPath;
  std::string loopPath;
  Source film;
  std::vector<Source> sources;  // what the floor adds, one per voice
};

const Scene& scene() {
  static const Scene instance;
  return instance;
}

void countSound(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kCalls * kCallFrames * 4);
  state.counters["realtime_factor"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}

void mixerRender(benchmark::State& state) {
  std::unique_ptr<Mixer> mixer;
  Samples out(2 * kCallFrames);
  std::size_t voices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mixer = scene().start();
    voices = mixer->voiceIds().size();
    state.ResumeTiming();
    for (std::uint32_t call = 0; call < kCalls; ++call) {
      mixer->render(out.data(), kCallFrames);
      benchmark::DoNotOptimize(out.data());
    }
  }
  countSound(state);
  state.counters["voices"] = static_cast<double>(voices);
  state.counters["voices_at_end"] = static_cast<double>(mixer ? mixer->voiceIds().size() : 0);
}

// The same sources, each frame added as it is stored: no resampling, no
// interpolation, one gain per side, no conversion to 16 bits.
void floorAddSources(benchmark::State& state) {
  const std::vector<Source>& sources = scene().sources;
  std::vector<float> mix(2 * kCallFrames);
  std::vector<std::size_t> cursors(sources.size());
  for (auto _ : state) {
    std::fill(cursors.begin(), cursors.end(), 0);
    for (std::uint32_t call = 0; call < kCalls; ++call) {
      std::fill(mix.begin(), mix.end(), 0.0f);
      for (std::size_t s = 0; s < sources.size(); ++s) {
        const Source& source = sources[s];
        const std::size_t frames = source.frames.size() / source.channels;
        const std::int16_t* data = source.frames.data();
        std::size_t cursor = cursors[s];
        for (std::uint32_t done = 0; done < kCallFrames;) {
          const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(kCallFrames - done, frames - cursor));
          float* target = mix.data() + 2 * std::size_t{done};
          const std::int16_t* from = data + cursor * source.channels;
          if (source.channels == 2) {
            for (std::uint32_t i = 0; i < count; ++i) {
              target[2 * i] += static_cast<float>(from[2 * i]) * kVolume;
              target[2 * i + 1] += static_cast<float>(from[2 * i + 1]) * kVolume;
            }
          } else {
            for (std::uint32_t i = 0; i < count; ++i) {
              const float value = static_cast<float>(from[i]) * kVolume;
              target[2 * i] += value;
              target[2 * i + 1] += value;
            }
          }
          done += count;
          cursor = (cursor + count) % frames;
        }
        cursors[s] = cursor;
      }
      benchmark::DoNotOptimize(mix.data());
      benchmark::ClobberMemory();
    }
  }
  countSound(state);
}

BENCHMARK(mixerRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(floorAddSources)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "floorAddSources"); }
