#pragma once
// korvel run as a user starts it (not a background run, whose sound is
// silent), its window on SDL's offscreen driver and its sound on SDL's disk
// driver, which writes every frame it is given into a file; SIGTERM ends
// the run.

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

// korvel on the demo game in folder "spiel" (arguments after "-data spiel");
// once the log shows the line started, it runs the seconds before SIGTERM.
DiskAudioRecording recordKorvel(const std::vector<std::string>& args, const std::string& started, double seconds,
                                const RunFiles& files = {});

// The same, once more when the first run had dropouts (a busy machine may
// stall the output thread).
DiskAudioRecording recordKorvelWithoutDropouts(const std::vector<std::string>& args, const std::string& started,
                                               double seconds, const RunFiles& files = {});

// Whether the device's end line counts no dropout.
bool playedWithoutDropouts(const std::string& log);

}  // namespace kit
