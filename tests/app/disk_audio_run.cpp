#include "tests/app/disk_audio_run.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/kit/demo_game.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace kit {

DiskAudioRecording recordKorvel(const std::vector<std::string>& args, const std::string& started, double seconds,
                                const RunFiles& files) {
  TempFolder folder;
  writeDemoGame(folder.file("spiel"));
  for (const auto& [name, text] : files) writeFileAt(folder.file(name), std::vector<std::uint8_t>(text.begin(), text.end()));
  const std::string program = copyProgram(KORVEL_PROGRAM, folder.path());
  std::vector<std::string> all = {"-data", "spiel"};
  all.insert(all.end(), args.begin(), args.end());
  const std::string heard = folder.file("ton.raw");
  RunningProgram korvel =
      startProgram(program, all, folder.path(),
                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard},
                   {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_DISKAUDIODELAY"});
  const std::string logPath = folder.file("halvex.log");
  for (int i = 0; i < 600 && korvel.running() && readText(logPath).find(started) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (korvel.running()) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  DiskAudioRecording recording;
  recording.result = korvel.stop(SIGTERM);
  recording.log = readText(logPath);
  recording.samples = diskAudioSamples(heard);
  return recording;
}

bool playedWithoutDropouts(const std::string& log) { return log.find(", 0 Aussetzer,") != std::string::npos; }

DiskAudioRecording recordKorvelWithoutDropouts(const std::vector<std::string>& args, const std::string& started,
                                               double seconds, const RunFiles& files) {
  DiskAudioRecording recording = recordKorvel(args, started, seconds, files);
  if (!playedWithoutDropouts(recording.log)) recording = recordKorvel(args, started, seconds, files);
  return recording;
}

}  // namespace kit
