// Decoding a Smacker film of 640 × 480 and 300 frames of mixed blocks (kit
// films: mono, full, void and solid blocks over a moving picture), once
// silent and once with compressed 16-bit stereo sound at 22,050 Hz: ours
// against ffmpeg's decoder of the same film in the same run.
//
// ffmpeg is linked in-process (libavformat and libavcodec, one thread) when
// the build found them (bench/setup.sh installs them; CI never does).
// Otherwise the ffmpeg program runs "-benchmark -threads 1 … -f null -" on
// the film, less its run on a one-frame film (start-up and the trees), and
// the real time of its report stands for the decoding; without the program
// the reference is skipped. Both sides are timed by the wall clock, and the
// run's first line names the peer it measured. Both decode every frame and,
// in the film with sound, every sound block. Throughput counts the pixels
// of the frames (one byte each).
//
// Debug builds (the benchmark's run as a test) use 12 frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/film/smacker_decoder.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

#ifdef KORVEL_BENCH_LIBAV
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;
#ifdef NDEBUG
constexpr int kFrames = 300;
#else
constexpr int kFrames = 12;
#endif
constexpr std::int64_t kFilmPixels = std::int64_t{kWidth} * kHeight * kFrames;

Bytes makeFilm(bool withSound, int frames) {
  kit::SmackerWriter film;
  film.width = kWidth;
  film.height = kHeight;
  film.frameRate = 66;
  film.trees[kit::kSmkFull].escapes = true;
  film.trees[kit::kSmkMClr].escapes = true;
  if (withSound) film.tracks[0] = kit::SmkTrack{true, true, true, true, 22050, 0};
  const std::vector<std::size_t> sound = kit::smkSoundFramesPerFrame(22050, 6600, std::size_t(frames));
  std::size_t first = 0;
  for (int n = 0; n < frames; ++n) {
    kit::SmkFrame frame;
    frame.picture = kit::smkMixedPicture(kWidth, kHeight, n, 2024);
    if (n % 100 == 0) frame.palette = kit::smkTurningPalette(n);
    if (withSound) {
      kit::SmkSound block;
      block.pcm = kit::smkToneBytes(first, sound[std::size_t(n)], true, true);
      first += sound[std::size_t(n)];
      frame.sounds.push_back(std::move(block));
    }
    film.frames.push_back(std::move(frame));
  }
  return film.bytes();
}

struct Films {
  Bytes silent = makeFilm(false, kFrames);
  Bytes sound = makeFilm(true, kFrames);
  const Bytes& of(bool withSound) const { return withSound ? sound : silent; }
};

const Films& films() {
  static const Films f;
  return f;
}

// Ours: every frame, every sound block to a sink that reads it.
std::int64_t decodeOurs(const Bytes& film) {
  halvex::SmackerDecoder decoder(film.data(), film.size());
  std::int64_t checksum = 0;
  decoder.soundSink = [&checksum](const halvex::PcmBlock& block) { checksum += block.samples[block.frames - 1]; };
  while (decoder.nextFrame(false)) checksum += decoder.image().pixels[std::size_t(checksum) & 0xFFFF];
  return checksum;
}

#ifdef KORVEL_BENCH_LIBAV
constexpr bool kManualTime = false;  // both sides in this process: Google Benchmark's real time
#else
constexpr bool kManualTime = true;  // as the ffmpeg program's runs, so the names pair up
#endif

void benchOurs(benchmark::State& state, bool withSound) {
  const Bytes& film = films().of(withSound);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decodeOurs(film));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(state.iterations() * kFilmPixels);
}

#ifdef KORVEL_BENCH_LIBAV

struct MemoryInput {
  const Bytes* film;
  std::int64_t position = 0;
};

int readInput(void* opaque, std::uint8_t* buffer, int size) {
  MemoryInput& in = *static_cast<MemoryInput*>(opaque);
  const std::int64_t left = std::int64_t(in.film->size()) - in.position;
  if (left <= 0) return AVERROR_EOF;
  const int n = int(std::min<std::int64_t>(left, size));
  std::memcpy(buffer, in.film->data() + in.position, std::size_t(n));
  in.position += n;
  return n;
}

std::int64_t seekInput(void* opaque, std::int64_t offset, int whence) {
  MemoryInput& in = *static_cast<MemoryInput*>(opaque);
  const std::int64_t size = std::int64_t(in.film->size());
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      in.position = offset;
      break;
    case SEEK_CUR:
      in.position += offset;
      break;
    case SEEK_END:
      in.position = size + offset;
      break;
    default:
      return -1;
  }
  return in.position;
}

// Calls picture(frame) for every decoded picture; returns the number of
// pictures, or −1 when ffmpeg fails.
template <typename Picture>
int decodeLibav(const Bytes& film, const Picture& picture) {
  MemoryInput in{&film};
  constexpr int kBufferSize = 1 << 16;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
  AVIOContext* io = avio_alloc_context(buffer, kBufferSize, 0, &in, readInput, nullptr, seekInput);
  AVFormatContext* format = avformat_alloc_context();
  format->pb = io;
  int pictures = -1;
  if (avformat_open_input(&format, nullptr, av_find_input_format("smk"), nullptr) == 0) {
    std::vector<AVCodecContext*> decoders(format->nb_streams, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVCodec* codec = avcodec_find_decoder(format->streams[i]->codecpar->codec_id);
      decoders[i] = avcodec_alloc_context3(codec);
      avcodec_parameters_to_context(decoders[i], format->streams[i]->codecpar);
      decoders[i]->thread_count = 1;
      avcodec_open2(decoders[i], codec, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    pictures = 0;
    const auto drain = [&](AVCodecContext* decoder) {
      while (avcodec_receive_frame(decoder, frame) == 0) {
        if (decoder->codec_type == AVMEDIA_TYPE_VIDEO) {
          picture(*frame);
          ++pictures;
        }
        av_frame_unref(frame);
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      AVCodecContext* decoder = decoders[std::size_t(packet->stream_index)];
      if (avcodec_send_packet(decoder, packet) == 0) drain(decoder);
      av_packet_unref(packet);
    }
    for (AVCodecContext* decoder : decoders) {
      avcodec_send_packet(decoder, nullptr);
      drain(decoder);
      avcodec_free_context(&decoder);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
  } else {
    avformat_free_context(format);
  }
  av_freep(&io->buffer);
  avio_context_free(&io);
  return pictures;
}

void benchFfmpeg(benchmark::State& state, bool withSound) {
  const Bytes& film = films().of(withSound);
  for (auto _ : state) {
    if (decodeLibav(film, [](const AVFrame& f) { benchmark::DoNotOptimize(f.data[0][0]); }) != kFrames) {
      state.SkipWithError("ffmpeg decoded a different number of frames");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kFilmPixels);
}

void printPeer() {
  const unsigned version = avcodec_version();
  std::printf("Peer: ffmpeg's libraries in this process (libavcodec %u.%u.%u), one thread; both sides by wall time\n",
              version >> 16, (version >> 8) & 0xFF, version & 0xFF);
}

// Our pictures against ffmpeg's, through each side's palette.
void printAgreement() {
  for (const bool withSound : {false, true}) {
    const Bytes& film = films().of(withSound);
    halvex::SmackerDecoder ours(film.data(), film.size());
    int equal = 0;
    const int total = decodeLibav(film, [&](const AVFrame& f) {
      ours.nextFrame(false);
      bool same = true;
      const auto* palette = reinterpret_cast<const std::uint32_t*>(f.data[1]);  // 0xAARRGGBB
      for (std::uint32_t y = 0; y < kHeight && same; ++y) {
        for (std::uint32_t x = 0; x < kWidth; ++x) {
          const std::uint8_t index = ours.image().pixels[std::size_t(y) * kWidth + x];
          if ((palette[f.data[0][std::size_t(y) * std::size_t(f.linesize[0]) + x]] & 0xFFFFFF) !=
              ours.palette().colour(index)) {
            same = false;
            break;
          }
        }
      }
      equal += same;
    });
    std::printf("%s film: %d of %d ffmpeg pictures equal ours\n", withSound ? "Sound" : "Silent", equal, total);
  }
}

#else  // the ffmpeg program

// The real (wall-clock) seconds of ffmpeg's "-benchmark" report for the
// file; a negative value when the program is missing or reports none.
double ffmpegRealSeconds(const std::string& path) {
  const std::string command =
      "ffmpeg -nostdin -hide_banner -benchmark -threads 1 -i '" + path + "' -map 0 -f null - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double seconds = -1;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    if (const char* at = std::strstr(line, "rtime=")) seconds = std::atof(at + 6);
  }
  return pclose(pipe) == 0 ? seconds : -1;
}

void benchFfmpeg(benchmark::State& state, bool withSound) {
  static const kit::TempFolder folder;
  const std::string film = folder.write(withSound ? "sound.smk" : "silent.smk", films().of(withSound));
  const std::string one = folder.write(withSound ? "sound1.smk" : "silent1.smk", makeFilm(withSound, 1));
  for (auto _ : state) {
    const double all = ffmpegRealSeconds(film);
    const double start = ffmpegRealSeconds(one);
    if (all < 0 || start < 0) {
      state.SkipWithError("the ffmpeg program is missing or reported no time");
      return;
    }
    state.SetIterationTime(std::max(all - start, 1e-6));
  }
  state.SetBytesProcessed(state.iterations() * kFilmPixels);
}

void printPeer() {
  std::printf("Peer: the ffmpeg program, one thread: the real time of its -benchmark report less that of a "
              "one-frame film, against our wall time\n");
}

void printAgreement() { std::printf("ffmpeg runs as a program: pictures not compared\n"); }

#endif

}  // namespace

int main(int argc, char** argv) {
  std::printf("Films: %d frames of %u x %u, silent %zu bytes, with sound %zu bytes\n", kFrames, kWidth, kHeight,
              films().silent.size(), films().sound.size());
  printPeer();
  printAgreement();
  for (const bool withSound : {false, true}) {
    const std::string name = withSound ? "sound" : "silent";
    using Run = void (*)(benchmark::State&, bool);
    for (const auto& [side, run] : {std::pair<std::string, Run>{"ffmpeg/", benchFfmpeg}, {"ours/", benchOurs}}) {
      benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark((side + name).c_str(), run, withSound);
      b->Unit(benchmark::kMillisecond);
      if (kManualTime) {
        b->UseManualTime();
      } else {
        b->UseRealTime();
      }
    }
  }
  return krv::bench::runWithRatios(argc, argv, "ffmpeg");
}
