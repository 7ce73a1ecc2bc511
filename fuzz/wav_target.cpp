#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/mapped_file.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "engine/audio/wav_stream.h"
#include "engine/formats/wav_file.h"
#include "engine/rules/dialogue_engine.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"

namespace halvex {

namespace {

// The pieces the decoder is asked for in turn: odd sizes, so that pieces
// end inside IMA blocks and inside their groups.
constexpr std::uint32_t kPieces[] = {1, 7, 3, 333, 9, 1001, 5, 4095};

// The whole sound decoded piece by piece; what decodes before a failure is
// kept.
std::vector<std::int16_t> decodeInPieces(WavDecoder& decoder) {
  const WavInfo& info = decoder.info();
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> piece;
  std::size_t next = 0;
  readerAccepts({"WAV: "}, [&] {
    while (true) {
      const std::uint32_t wanted = kPieces[next++ % std::size(kPieces)];
      piece.assign(std::size_t{wanted} * info.channels, 0);
      const std::uint32_t before = decoder.position();
      const std::uint32_t got = decoder.decode(piece.data(), wanted);
      expectResult(got <= wanted && decoder.position() == before + got, "WAV: Stück und Position");
      if (got == 0) break;
      samples.insert(samples.end(), piece.begin(), piece.begin() + std::ptrdiff_t{got} * info.channels);
    }
  });
  return samples;
}

// Two seeks: into the middle, where the frames must be those decoded
// before, and past the end, where nothing is left.
void seekTwice(WavDecoder& decoder, const std::vector<std::int16_t>& whole) {
  const WavInfo& info = decoder.info();
  if (info.channels == 0) return;
  const std::uint32_t middle = info.frameCount / 2;
  decoder.seek(middle);
  expectResult(decoder.position() == middle, "WAV: Position nach seek");
  std::vector<std::int16_t> piece(std::size_t{13} * info.channels);
  std::uint32_t got = 0;
  if (readerAccepts({"WAV: "}, [&] { got = decoder.decode(piece.data(), 13); })) {
    const std::size_t first = std::size_t{middle} * info.channels;
    const std::size_t count = std::size_t{got} * info.channels;
    if (first + count <= whole.size()) {
      expectResult(std::equal(piece.begin(), piece.begin() + std::ptrdiff_t(count), whole.begin() + std::ptrdiff_t(first)),
                   "WAV: nach seek andere Abtastpunkte");
    }
  }
  decoder.seek(info.frameCount + 5u < info.frameCount ? 0xFFFFFFFFu : info.frameCount + 5u);
  expectResult(decoder.position() == info.frameCount, "WAV: seek hinter das Ende");
  expectResult(decoder.decode(piece.data(), 13) == 0, "WAV: hinter dem Ende dekodiert");
}

// The file as a stream voice, rendered until the voice ends, at most
// kFuzzMixerSeconds of output.
void playAsStream(const ScratchGame& game, const std::uint8_t* data, std::size_t size) {
  game.put("stream.wav", data, size);
  Mixer mixer(0);
  std::uint32_t id = 0;
  if (!readerAccepts({"WAV: "}, [&] {
        auto file = std::make_shared<const MappedFile>(game.root().path("stream.wav"));
        id = mixer.playStream(std::make_unique<WavStream>(std::move(file)), PlayParams{});
      })) {
    return;
  }
  constexpr std::uint32_t kRenderFrames = 4410;
  std::vector<std::int16_t> out(2 * kRenderFrames);
  for (std::uint32_t rendered = 0; id != 0 && mixer.isPlaying(id) && rendered < kFuzzMixerSeconds * Mixer::kDefaultRate;
       rendered += kRenderFrames) {
    mixer.render(out.data(), kRenderFrames);
  }
}

// The file as the speech file of a line: it lasts some ticks exactly when it
// parses and holds frames.
void measureAsSpeech(const ScratchGame& game, const std::uint8_t* data, std::size_t size, bool parsed,
                     const WavInfo& info) {
  constexpr const char* kSpeechPath = "levels/probe/reden/zeile.wav";
  game.put(kSpeechPath, data, size);
  std::int32_t ticks = 0;
  neverThrows([&] { ticks = speechTicks(game.root(), kSpeechPath); });
  expectResult(ticks >= 0 && (ticks > 0) == (parsed && info.frameCount > 0), "WAV: Länge als Sprache");
}

}  // namespace

int fuzzWav(const std::uint8_t* data, std::size_t size) {
  static const ScratchGame game("wav");
  WavInfo info;
  const bool parsed = readerAccepts({"WAV: "}, [&] { info = parseWav(data, size); });
  if (parsed) {
    expectResult(info.channels == 1 || info.channels == 2, "WAV: Kanäle");
    expectResult(info.data.size <= size && (size == 0 || info.data.data >= data) &&
                     info.data.data + info.data.size <= data + size,
                 "WAV: data-Block außerhalb der Datei");
  }
  std::shared_ptr<const SoundClip> clip;
  const bool whole = readerAccepts({"WAV: "}, [&] { clip = decodeWavClip(data, size); });
  if (whole) {
    expectResult(clip->frames() == info.frameCount && clip->samples.size() == std::size_t{info.frameCount} * info.channels,
                 "WAV: Länge des ganzen Klangs");
  }
  if (info.channels != 0) {
    WavDecoder decoder(info);
    const std::vector<std::int16_t> pieces = decodeInPieces(decoder);
    if (whole) expectResult(pieces == clip->samples, "WAV: stückweise anders als im Ganzen");
    seekTwice(decoder, pieces);
  }
  playAsStream(game, data, size);
  measureAsSpeech(game, data, size, parsed, info);
  return 0;
}

}  // namespace halvex
