/*
 * Runs korvel in a fresh temporary folder holding the demo game and the run's own text files, with
 * video on SDL's offscreen driver and sound on its disk driver writing into ton.raw. It then polls
 * the log and the sound file until the wanted samples are heard, the program ends or the time
 * limit passes, and stops it with SIGTERM. The dropout variant repeats whole recordings while the
 * log shows dropouts.
 */
#include "tests/app/disk_audio_run.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/kit/demo_game.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// Upper bound on the polling loop; once it passes, the program is stopped with whatever has been
// recorded.
constexpr auto kLimit = std::chrono::seconds(120);
constexpr auto kPoll = std::chrono::milliseconds(50);

// The log's start line is checked first, so the sound file is only read and trimmed of its leading
// silence once playback is known to have begun; each poll reads the whole file again.
bool heardEnough(const std::string& log, const std::string& started, const std::string& heard, std::size_t wanted) {
  if (log.find(started) == std::string::npos) return false;
  return afterTheSilence(diskAudioSamples(heard), wanted).size() >= wanted;
}

}  // namespace

DiskAudioRecording recordKorvel(const DiskAudioRun& run) {
  TempFolder folder;
  writeDemoGame(folder.file("spiel"));
  for (const auto& [name, text] : run.files) {
    writeFileAt(folder.file(name), std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  const std::string program = copyProgram(KORVEL_PROGRAM, folder.path());
  std::vector<std::string> all = {"-data", "spiel"};
  all.insert(all.end(), run.args.begin(), run.args.end());
  const std::string heard = folder.file("ton.raw");
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk",
                                        "SDL_DISKAUDIOFILE=" + heard, "SDL_DISKAUDIODELAY=30"};
  RunningProgram korvel = startProgram(program, all, folder.path(), env,
                                       {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_DISKAUDIODELAY"});
  const std::string logPath = folder.file("halvex.log");
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (korvel.running() && std::chrono::steady_clock::now() < end &&
         !heardEnough(readText(logPath), run.started, heard, run.samples)) {
    std::this_thread::sleep_for(kPoll);
  }
  DiskAudioRecording recording;
  recording.result = korvel.stop(SIGTERM);
  recording.log = readText(logPath);
  recording.samples = diskAudioSamples(heard);
  return recording;
}

// A counted line passes only when its three preceding characters are ", 0": ", 0 Aussetzer"
// passes, while ", 12 Aussetzer" gives " 12" and fails. A log without the device's end line fails
// even with no dropout lines.
bool playedWithoutDropouts(const std::string& log) {
  if (log.find(" s ausgegeben, ") == std::string::npos) return false;
  const std::string counted = " Aussetzer";
  for (std::size_t at = log.find(counted); at != std::string::npos; at = log.find(counted, at + 1)) {
    if (at < 3 || log.compare(at - 3, 3, ", 0") != 0) return false;
  }
  return true;
}

DiskAudioRecording recordKorvelWithoutDropouts(const DiskAudioRun& run) {
  DiskAudioRecording recording = recordKorvel(run);
  // At most three recordings in all; the last one is returned even if it still shows dropouts.
  for (int again = 0; again < 2 && !playedWithoutDropouts(recording.log); ++again) recording = recordKorvel(run);
  return recording;
}

}  // namespace kit
