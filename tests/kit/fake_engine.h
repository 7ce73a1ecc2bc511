#pragma once
// A stand-in for the engine beside a launcher: a shell script that notes
// how it was started, for tests of the launcher's Play.

#include <optional>
#include <string>
#include <vector>

namespace kit {

// What the fake engine saw.
struct FakeEngineRun {
  std::string currentFolder;            // its physical current folder
  bool descriptor200Open = false;       // file descriptor 200 was inherited
  std::vector<std::string> arguments;   // its arguments, without the program
};

// Writes the script under the name into the folder, executable, and
// returns its path. Each start writes the record that waitForFakeEngine
// reads (the file appears whole, through a rename).
std::string writeFakeEngine(const std::string& folder, const std::string& name = "korvel");

// Waits until a fake engine in the folder has written its record, for at
// most the seconds given, and takes the record away (so the next start
// writes a new one); nothing when none came.
std::optional<FakeEngineRun> waitForFakeEngine(const std::string& folder, double seconds = 120.0);

}  // namespace kit
