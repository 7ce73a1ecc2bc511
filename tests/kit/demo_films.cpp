/*
 * Writes three AVI films into the game folder. The first has coded frames with IMA ADPCM sound
 * interleaved frame by frame. The second is its MJPEG conversion, whose frames are read from JPEG
 * fixture files. The third has no conversion and carries PCM sound. filmOf sets up the shared 64 ×
 * 48 header and video stream; each builder then adds its chunks in order and serialises them with
 * AviWriter::bytes. demoFilmFramePictures gives the fixture path each converted chunk shows,
 * reusing the previous path for an empty chunk. The build stops unless KORVEL_KIT_JPEG_FIXTURES is
 * defined.
 */
#include "tests/kit/demo_films.h"

#include <cmath>
#include <cstdint>

#include "common/files.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/ima_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

#ifndef KORVEL_KIT_JPEG_FIXTURES
#error "KORVEL_KIT_JPEG_FIXTURES names the folder of the JPEG fixtures"
#endif

namespace kit {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr std::uint32_t kRate = 11025;

// The pictures of the converted film in chunk order; empty for an empty
// chunk.
const std::vector<std::string>& convertedChunks() {
  // sourceFilm loops over this list, so its five entries set the frame count of both the source
  // and the converted film. The empty entry must not come first, because demoFilmFramePictures
  // copies the path before it.
  static const std::vector<std::string> names = {"c420_64x48.jpg", "restart_64x48.jpg", "", "q1_64x48.jpg",
                                                 "scans_64x48.jpg"};
  return names;
}

// Stand-in bytes of a picture codec nobody decodes here.
Bytes codedFrame(std::size_t frame, std::size_t size) {
  Bytes bytes(size);
  // The byte value wraps modulo 256, and both frame and index vary it. Example: frame 1 gives
  // bytes 37, 48, 59, and so on.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(frame * 37 + i * 11);
  return bytes;
}

// A 440 Hz tone of the frames, mono.
std::vector<std::int16_t> tone(std::size_t first, std::size_t count) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The amplitude is 9000 out of 32767. Each sample's index is first + i, so a call that starts
    // where the last one ended continues the wave without a phase jump.
    samples[i] = static_cast<std::int16_t>(std::lround(9000.0 * std::sin(2 * 3.14159265358979 * 440.0 *
                                                                         double(first + i) / kRate)));
  }
  return samples;
}

AviWriter filmOf(const std::string& codec, std::uint32_t framesPerSecond) {
  AviWriter avi;
  avi.header.width = kWidth;
  avi.header.height = kHeight;
  // Integer division: 10 frames a second gives 100000 µs, and 15 gives 66666.
  avi.header.microsecondsPerFrame = 1000000 / framesPerSecond;
  avi.streams.push_back(aviVideoStream(kWidth, kHeight, codec, codec, framesPerSecond));
  return avi;
}

// Five frames at 10 a second, each with two IMA blocks of 256 bytes
// (505 frames each) of sound.
Bytes sourceFilm() {
  AviWriter avi = filmOf("cvid", 10);
  avi.streams.push_back(aviSoundStream(imaFormat(1, kRate, 256)));
  std::size_t soundFrame = 0;
  for (std::size_t frame = 0; frame < convertedChunks().size(); ++frame) {
    // Frame sizes grow with the frame, from 301 to 305 bytes.
    avi.chunk(0, "dc", codedFrame(frame, 301 + frame));
    Bytes sound;
    // soundFrame advances by 505 per block, so the tone runs on across blocks and chunks.
    for (int block = 0; block < 2; ++block, soundFrame += 505) {
      const Bytes encoded = imaBlock(tone(soundFrame, 505), 1).block;
      sound.insert(sound.end(), encoded.begin(), encoded.end());
    }
    avi.chunk(1, "wb", std::move(sound));
  }
  return avi.bytes();
}

Bytes convertedFilm() {
  AviWriter avi = filmOf("MJPG", 10);
  for (const std::string& name : convertedChunks()) {
    // An empty name gives an empty chunk. Otherwise the fixture file is read when the film is
    // built.
    avi.chunk(0, "dc", name.empty() ? Bytes{} : halvex::readFile(std::string(KORVEL_KIT_JPEG_FIXTURES) + "/" + name));
  }
  return avi.bytes();
}

// Three frames at 15 a second; 16-bit PCM sound in one chunk after them.
Bytes unconvertedFilm() {
  AviWriter avi = filmOf("IV50", 15);
  avi.streams.push_back(aviSoundStream(pcmFormat(1, kRate, 16)));
  for (std::size_t frame = 0; frame < 3; ++frame) avi.chunk(0, "dc", codedFrame(frame, 200));
  // kRate / 5 = 2205 samples, which is 0.2 s, as long as the three frames at 15 a second.
  avi.chunk(1, "wb", sampleBytes(tone(0, kRate / 5)));
  return avi.bytes();
}

}  // namespace

std::vector<std::string> demoFilmFramePictures() {
  std::vector<std::string> paths;
  for (const std::string& name : convertedChunks()) {
    // An empty chunk takes the path before it, so the third entry repeats restart_64x48.jpg.
    paths.push_back(name.empty() ? paths.back() : std::string(KORVEL_KIT_JPEG_FIXTURES) + "/" + name);
  }
  return paths;
}

void addDemoFilms(MinimalGameFolder& game) {
  // All three films are built in full before any is written; each goes under halvex/ and is listed
  // in game.files.
  const std::pair<const char*, Bytes> films[] = {
      {kDemoFilm, sourceFilm()}, {kDemoConvertedFilm, convertedFilm()}, {kDemoUnconvertedFilm, unconvertedFilm()}};
  for (const auto& [name, bytes] : films) {
    writeFileAt(game.folder + "/halvex/" + name, bytes);
    game.files.push_back(std::string("halvex/") + name);
  }
}

}  // namespace kit
