#pragma once
// korvel run as a user starts it (not a background run, whose sound is
// silent), its window on SDL's offscreen driver and its sound on SDL's disk
// driver, which writes every frame it is given into a file; SIGTERM ends
// the run once the file holds what the test compares.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/program_run.h"

namespace kit {

struct DiskAudioRecording {
  ProgramResult result;
  std::string log;
  std::vector<std::int16_t> samples;  // stereo frames, left first
};

// Text files written into the run's folder before it starts: name, text.
using RunFiles = std::vector<std::pair<std::string, std::string>>;

struct DiskAudioRun {
  std::vector<std::string> args;  // after "-data spiel"
  std::string started;            // the log line that shows the sound has begun
  std::size_t samples = 0;        // samples wanted after the device's leading silence
  RunFiles files;
};

// korvel on the demo game in folder "spiel"; once the log shows the line
// started and the recording holds the samples wanted after its silence (or
// after two minutes), SIGTERM ends it. The disk driver takes its 512
// frames every 30 ms instead of every 11.6 ms, so that the engine's output,
// which keeps 120 ms ahead, has several times the slack on a busy machine;
// a film, whose clock follows the sound played, runs as much slower, and
// the decoding that feeds its sound has that slack too.
DiskAudioRecording recordKorvel(const DiskAudioRun& run);

// The same, up to three times while the log counts dropouts (a busy
// machine may stall the output thread, or the film's decoding that feeds
// its sound).
DiskAudioRecording recordKorvelWithoutDropouts(const DiskAudioRun& run);

// Whether the device's end line is there and every line that counts
// dropouts (the device's, a film sound's) counts none.
bool playedWithoutDropouts(const std::string& log);

}  // namespace kit
