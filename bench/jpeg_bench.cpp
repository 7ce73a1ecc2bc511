// Decoding 640 × 480 film frames: our JPEG decoder against libjpeg-turbo
// decoding the same files the same way (integer IDCT, no fancy upsampling,
// 4 bytes per pixel), with its SIMD code as Debian ships it and with
// JSIMD_FORCENONE=1. The pictures are compressed in the run by libjpeg-turbo
// from a kit picture: 4:2:0 and 4:4:4, quality 75 and 95, with and without
// a restart marker after every MCU row.
//
// libjpeg-turbo decides on its SIMD code once per process, at its first use.
// Its scalar path is a second copy of the library, loaded into a namespace
// of its own (dlmopen) and first used while JSIMD_FORCENONE is set; the
// linked copy is first used after that. Both copies run in this process,
// each picture's three decoders one after the other, and both compress the
// pictures (checked to be the same files). Every decoder runs on the
// calling thread; throughput and ratios are by wall time.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <jpeglib.h>

#include "bench/ratio_reporter.h"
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

// The functions of one copy of libjpeg-turbo that the benchmark uses.
struct Turbo {
  decltype(&jpeg_std_error) stdError;
  decltype(&jpeg_CreateCompress) createCompress;
  decltype(&jpeg_mem_dest) memDest;
  decltype(&jpeg_set_defaults) setDefaults;
  decltype(&jpeg_set_quality) setQuality;
  decltype(&jpeg_start_compress) startCompress;
  decltype(&jpeg_write_scanlines) writeScanlines;
  decltype(&jpeg_finish_compress) finishCompress;
  decltype(&jpeg_destroy_compress) destroyCompress;
  decltype(&jpeg_CreateDecompress) createDecompress;
  decltype(&jpeg_mem_src) memSrc;
  decltype(&jpeg_read_header) readHeader;
  decltype(&jpeg_start_decompress) startDecompress;
  decltype(&jpeg_read_scanlines) readScanlines;
  decltype(&jpeg_finish_decompress) finishDecompress;
  decltype(&jpeg_destroy_decompress) destroyDecompress;
  decltype(&std::free) free;  // of the copy's own C library: jpeg_mem_dest's buffer
};

const Turbo& linkedTurbo() {
  static const Turbo turbo{&jpeg_std_error,         &jpeg_CreateCompress,   &jpeg_mem_dest,
                           &jpeg_set_defaults,      &jpeg_set_quality,      &jpeg_start_compress,
                           &jpeg_write_scanlines,   &jpeg_finish_compress,  &jpeg_destroy_compress,
                           &jpeg_CreateDecompress,  &jpeg_mem_src,          &jpeg_read_header,
                           &jpeg_start_decompress,  &jpeg_read_scanlines,   &jpeg_finish_decompress,
                           &jpeg_destroy_decompress, &std::free};
  return turbo;
}

// A second copy of the library in a namespace of its own; none when it
// cannot be loaded (the message on standard error).
std::optional<Turbo> loadSecondTurbo() {
  void* library = dlmopen(LM_ID_NEWLM, "libjpeg.so.62", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "libjpeg-turbo not loaded a second time: %s\n", dlerror());
    return std::nullopt;
  }
  bool complete = true;
  const auto symbol = [&](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function != nullptr;
  };
  Turbo turbo{};
  symbol("jpeg_std_error", turbo.stdError);
  symbol("jpeg_CreateCompress", turbo.createCompress);
  symbol("jpeg_mem_dest", turbo.memDest);
  symbol("jpeg_set_defaults", turbo.setDefaults);
  symbol("jpeg_set_quality", turbo.setQuality);
  symbol("jpeg_start_compress", turbo.startCompress);
  symbol("jpeg_write_scanlines", turbo.writeScanlines);
  symbol("jpeg_finish_compress", turbo.finishCompress);
  symbol("jpeg_destroy_compress", turbo.destroyCompress);
  symbol("jpeg_CreateDecompress", turbo.createDecompress);
  symbol("jpeg_mem_src", turbo.memSrc);
  symbol("jpeg_read_header", turbo.readHeader);
  symbol("jpeg_start_decompress", turbo.startDecompress);
  symbol("jpeg_read_scanlines", turbo.readScanlines);
  symbol("jpeg_finish_decompress", turbo.finishDecompress);
  symbol("jpeg_destroy_decompress", turbo.destroyDecompress);
  symbol("free", turbo.free);
  if (!complete) {
    std::fprintf(stderr, "libjpeg-turbo loaded a second time without all its functions\n");
    return std::nullopt;
  }
  return turbo;
}

Bytes compress(const Turbo& turbo, const Case& c) {
  static const Bytes rgb = kit::filmFrameRgb(kWidth, kHeight, 1999);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = turbo.stdError(&errors);
  turbo.createCompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  turbo.memDest(&cinfo, &buffer, &size);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  turbo.setDefaults(&cinfo);
  turbo.setQuality(&cinfo, c.quality, TRUE);
  cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = c.subsampled ? 2 : 1;
  if (c.restarts) cinfo.restart_in_rows = 1;
  turbo.startCompress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(cinfo.next_scanline) * kWidth * 3);
    turbo.writeScanlines(&cinfo, &row, 1);
  }
  turbo.finishCompress(&cinfo);
  turbo.destroyCompress(&cinfo);
  Bytes file(buffer, buffer + size);
  turbo.free(buffer);
  return file;
}

void decodeTurbo(const Turbo& turbo, jpeg_decompress_struct& cinfo, const Bytes& file,
                 std::vector<std::uint32_t>& out) {
  turbo.memSrc(&cinfo, file.data(), file.size());
  turbo.readHeader(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;  // 0x??RRGGBB in memory
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.do_fancy_upsampling = FALSE;
  turbo.startDecompress(&cinfo);
  JSAMPROW rows[kHeight];
  for (int y = 0; y < kHeight; ++y) rows[y] = reinterpret_cast<JSAMPROW>(out.data() + std::size_t(y) * kWidth);
  while (cinfo.output_scanline < cinfo.output_height) {
    turbo.readScanlines(&cinfo, rows + cinfo.output_scanline, cinfo.output_height - cinfo.output_scanline);
  }
  turbo.finishDecompress(&cinfo);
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

void benchTurbo(benchmark::State& state, const Turbo* turbo, const Bytes* file) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = turbo->stdError(&errors);
  turbo->createDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
  std::vector<std::uint32_t> out(std::size_t(kWidth) * kHeight);
  for (auto _ : state) {
    decodeTurbo(*turbo, cinfo, *file, out);
    benchmark::DoNotOptimize(out.data());
  }
  turbo->destroyDecompress(&cinfo);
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
      // With repetitions the median stands for the benchmark; the name
      // leaves out the "/real_time" of the run's.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        rates[run.run_name.function_name] = rate->second;
      }
    }
  }
  Rates rates;
};

class TableReporter : public benchmark::ConsoleReporter {
 public:
  TableReporter(std::vector<Case> list, OutputOptions options) : ConsoleReporter(options), cases_(std::move(list)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    collector_.ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const Rates& rates = collector_.rates;
    std::printf("\nPixels decoded by wall time, MB/s (4 bytes per pixel), and ours as a ratio to libjpeg-turbo:\n");
    std::printf("  %-18s %9s %11s %13s %11s %13s\n", "picture", "ours", "turbo SIMD", "turbo scalar", "ratio SIMD",
                "ratio scalar");
    for (const Case& c : cases_) {
      const auto ours = rates.find("ours/" + c.name);
      const auto simd = rates.find("turbo/" + c.name);
      const auto scalar = rates.find("turbo_scalar/" + c.name);
      if (ours == rates.end() || simd == rates.end()) continue;
      const double scalarRate = scalar == rates.end() ? 0.0 : scalar->second;
      std::printf("  %-18s %9.1f %11.1f %13.1f %11.3f %13.3f\n", c.name.c_str(), ours->second / 1e6,
                  simd->second / 1e6, scalarRate / 1e6, ours->second / simd->second,
                  scalarRate > 0 ? ours->second / scalarRate : 0.0);
    }
  }

 private:
  std::vector<Case> cases_;
  Collector collector_;
};

std::vector<Bytes> compressAll(const Turbo& turbo, const std::vector<Case>& list) {
  std::vector<Bytes> files;
  for (const Case& c : list) files.push_back(compress(turbo, c));
  return files;
}

// Each picture's decoders one after the other: ours, libjpeg-turbo with its
// SIMD code, and without it when there is a second copy.
void registerAll(const std::vector<Case>& list, const std::vector<Bytes>& files, const Turbo* scalar) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    benchmark::RegisterBenchmark(("ours/" + list[i].name).c_str(), benchOurs, &files[i])
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("turbo/" + list[i].name).c_str(), benchTurbo, &linkedTurbo(), &files[i])
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    if (scalar != nullptr) {
      benchmark::RegisterBenchmark(("turbo_scalar/" + list[i].name).c_str(), benchTurbo, scalar, &files[i])
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
    }
  }
}

// The largest difference of one colour channel between ours and
// libjpeg-turbo's decoding of each picture.
void printDifferences(const std::vector<Case>& list, const std::vector<Bytes>& files) {
  const Turbo& turbo = linkedTurbo();
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = turbo.stdError(&errors);
  turbo.createDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
  std::printf("Largest channel difference, ours against libjpeg-turbo:");
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<std::uint32_t> theirs(std::size_t(kWidth) * kHeight);
    std::vector<std::uint32_t> ours;
    decodeTurbo(turbo, cinfo, files[i], theirs);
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
  turbo.destroyDecompress(&cinfo);
}

}  // namespace

int main(int argc, char** argv) {
  const benchmark::ConsoleReporter::OutputOptions options = krv::bench::consoleOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<Case> list = cases();

  // The second copy decides on its SIMD code while JSIMD_FORCENONE is set,
  // at its first use here; the linked copy only after it is gone.
  setenv("JSIMD_FORCENONE", "1", 1);
  const std::optional<Turbo> scalar = loadSecondTurbo();
  const std::vector<Bytes> scalarFiles = scalar ? compressAll(*scalar, list) : std::vector<Bytes>();
  unsetenv("JSIMD_FORCENONE");
  const std::vector<Bytes> files = compressAll(linkedTurbo(), list);
  for (std::size_t i = 0; i < scalarFiles.size(); ++i) {
    if (scalarFiles[i] != files[i]) {
      std::fprintf(stderr, "%s: libjpeg-turbo compressed it differently without SIMD\n", list[i].name.c_str());
      return 1;
    }
  }

  printDifferences(list, files);
  registerAll(list, files, scalar ? &*scalar : nullptr);
  TableReporter reporter(list, options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
