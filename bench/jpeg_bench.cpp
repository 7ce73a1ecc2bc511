// Decoding 640 × 480 film frames: our JPEG decoder against libjpeg-turbo
// decoding the same files the same way (integer IDCT, no fancy upsampling,
// 4 bytes per pixel), with its SIMD code as Debian ships it and with
// JSIMD_FORCENONE=1. The pictures are compressed in the run by libjpeg-turbo
// from a kit picture: 4:2:0 and 4:4:4, quality 75 and 95, with and without
// a restart marker after every MCU row.
//
// libjpeg-turbo decides on its SIMD code once per process, at its first use,
// so its scalar path runs in a child process forked before that; the child
// compresses its own copies (checked to be the same files) and sends its
// throughputs back through a pipe.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/film/jpeg_decoder.h"
#include "tests/kit/film_frame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::int64_t kPixelBytes = std::int64_t{kWidth} * kHeight * 4;

struct Case {
  std::string name;
  bool subsampled;
  int quality;
  bool restarts;
};

std::vector<Case> cases() {
  std::vector<Case> list;
  for (const bool subsampled : {true, false}) {
    for (const int quality : {75, 95}) {
      for (const bool restarts : {false, true}) {
        list.push_back({std::string(subsampled ? "420" : "444") + "_q" + std::to_string(quality) +
                            (restarts ? "_restarts" : ""),
                        subsampled, quality, restarts});
      }
    }
  }
  return list;
}

Bytes compress(const Case& c) {
  static const Bytes rgb = kit::filmFrameRgb(kWidth, kHeight, 1999);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, c.quality, TRUE);
  cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = c.subsampled ? 2 : 1;
  if (c.restarts) cinfo.restart_in_rows = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(cinfo.next_scanline) * kWidth * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

std::uint64_t fnv1a(const Bytes& bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ull;
  return h;
}

void decodeTurbo(jpeg_decompress_struct& cinfo, const Bytes& file, std::vector<std::uint32_t>& out) {
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;  // 0x??RRGGBB in memory
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&cinfo);
  JSAMPROW rows[kHeight];
  for (int y = 0; y < kHeight; ++y) rows[y] = reinterpret_cast<JSAMPROW>(out.data() + std::size_t(y) * kWidth);
  while (cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, rows + cinfo.output_scanline, cinfo.output_height - cinfo.output_scanline);
  }
  jpeg_finish_decompress(&cinfo);
}

void benchOurs(benchmark::State& state, const Bytes* file) {
  halvex::JpegDecoder decoder;
  std::vector<std::uint32_t> out;
  for (auto _ : state) {
    decoder.decode(file->data(), file->size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kPixelBytes);
}

void benchTurbo(benchmark::State& state, const Bytes* file) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  std::vector<std::uint32_t> out(std::size_t(kWidth) * kHeight);
  for (auto _ : state) {
    decodeTurbo(cinfo, *file, out);
    benchmark::DoNotOptimize(out.data());
  }
  jpeg_destroy_decompress(&cinfo);
  state.SetBytesProcessed(state.iterations() * kPixelBytes);
}

// Throughput by benchmark name; run with --benchmark_repetitions=N for
// steadier figures (the medians are taken).
using Rates = std::map<std::string, double>;

class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (rate == run.counters.end()) continue;
      // With repetitions the median stands for the benchmark.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") rates[run.run_name.str()] = rate->second;
    }
  }
  Rates rates;
};

class TableReporter : public benchmark::ConsoleReporter {
 public:
  TableReporter(std::vector<Case> list, Rates scalar) : cases_(std::move(list)), scalar_(std::move(scalar)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    collector_.ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const Rates& rates = collector_.rates;
    std::printf("\nPixels decoded, MB/s (4 bytes per pixel), and ours as a ratio to libjpeg-turbo:\n");
    std::printf("  %-18s %9s %11s %13s %11s %13s\n", "picture", "ours", "turbo SIMD", "turbo scalar", "ratio SIMD",
                "ratio scalar");
    for (const Case& c : cases_) {
      const auto ours = rates.find("ours/" + c.name);
      const auto simd = rates.find("turbo/" + c.name);
      const auto scalar = scalar_.find("turbo/" + c.name);
      if (ours == rates.end() || simd == rates.end() || scalar == scalar_.end()) continue;
      std::printf("  %-18s %9.1f %11.1f %13.1f %11.3f %13.3f\n", c.name.c_str(), ours->second / 1e6, simd->second / 1e6,
                  scalar->second / 1e6, ours->second / simd->second, ours->second / scalar->second);
    }
  }

 private:
  std::vector<Case> cases_;
  Rates scalar_;
  Collector collector_;
};

std::vector<Bytes> compressAll(const std::vector<Case>& list) {
  std::vector<Bytes> files;
  for (const Case& c : list) files.push_back(compress(c));
  return files;
}

void registerAll(const std::vector<Case>& list, const std::vector<Bytes>& files) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    benchmark::RegisterBenchmark(("ours/" + list[i].name).c_str(), benchOurs, &files[i])->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("turbo/" + list[i].name).c_str(), benchTurbo, &files[i])->Unit(benchmark::kMicrosecond);
  }
}

// In the child: libjpeg-turbo without SIMD. Writes "hash <case> <value>" and
// "rate <name> <value>" lines to the pipe.
[[noreturn]] void runScalarChild(int pipe, const std::vector<Case>& list) {
  setenv("JSIMD_FORCENONE", "1", 1);
  const std::vector<Bytes> files = compressAll(list);
  for (std::size_t i = 0; i < list.size(); ++i) {
    benchmark::RegisterBenchmark(("turbo/" + list[i].name).c_str(), benchTurbo, &files[i])->Unit(benchmark::kMicrosecond);
  }
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::ostringstream text;
  for (std::size_t i = 0; i < list.size(); ++i) text << "hash " << list[i].name << " " << fnv1a(files[i]) << "\n";
  for (const auto& [name, rate] : collector.rates) text << "rate " << name << " " << rate << "\n";
  const std::string s = text.str();
  const ssize_t written = write(pipe, s.data(), s.size());
  _exit(written == ssize_t(s.size()) ? 0 : 1);
}

// The largest difference of one colour channel between ours and
// libjpeg-turbo's decoding of each picture.
void printDifferences(const std::vector<Case>& list, const std::vector<Bytes>& files) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  std::printf("Largest channel difference, ours against libjpeg-turbo:");
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<std::uint32_t> theirs(std::size_t(kWidth) * kHeight);
    std::vector<std::uint32_t> ours;
    decodeTurbo(cinfo, files[i], theirs);
    halvex::JpegDecoder().decode(files[i].data(), files[i].size(), ours);
    int largest = 0;
    for (std::size_t p = 0; p < ours.size(); ++p) {
      for (int shift = 0; shift < 24; shift += 8) {
        largest = std::max(largest, std::abs(int((ours[p] >> shift) & 0xFF) - int((theirs[p] >> shift) & 0xFF)));
      }
    }
    std::printf(" %s %d", list[i].name.c_str(), largest);
  }
  std::printf("\n");
  jpeg_destroy_decompress(&cinfo);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<Case> list = cases();

  int fds[2];
  if (pipe(fds) != 0) return 1;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    close(fds[0]);
    runScalarChild(fds[1], list);
  }
  close(fds[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the scalar libjpeg-turbo run failed\n");
    return 1;
  }

  const std::vector<Bytes> files = compressAll(list);
  Rates scalar;
  std::istringstream lines(text);
  std::string kind;
  std::string name;
  while (lines >> kind >> name) {
    if (kind == "rate") {
      lines >> scalar[name];
      continue;
    }
    std::uint64_t hash = 0;
    lines >> hash;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name && hash != fnv1a(files[i])) {
        std::fprintf(stderr, "%s: libjpeg-turbo compressed it differently without SIMD\n", name.c_str());
        return 1;
      }
    }
  }

  printDifferences(list, files);
  registerAll(list, files);
  TableReporter reporter(list, scalar);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
