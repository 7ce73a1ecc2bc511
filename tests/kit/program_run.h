#pragma once
// Runs a built program of the project as a child process, for tests that
// check what the program itself does (exit code, standard error, files).

#include <functional>
#include <string>
#include <vector>

namespace kit {

struct ProgramResult {
  int exitCode = -1;      // -1 when the program did not exit normally
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // killed after the time limit
  // The most memory the program held at once, in KiB: its own high-water
  // mark, read while it ran. (The kernel's figure for a reaped child also
  // counts the forked copy of the test process before the exec.)
  long maxResidentKiB = 0;
  std::string standardError;
  std::string standardOutput;
};

// Puts the program into the folder (so that what it writes beside itself
// stays private to the test) and returns its path there: a hard link where
// the folder is on the same file system, a copy otherwise.
std::string copyProgram(const std::string& program, const std::string& folder);

// A program started in the background; killed when dropped unfinished.
struct RunningProgram {
  int pid = -1;
  std::string outPath;
  std::string errPath;

  RunningProgram() = default;
  RunningProgram(RunningProgram&& other) noexcept
      : pid(other.pid), outPath(std::move(other.outPath)), errPath(std::move(other.errPath)) {
    other.pid = -1;
  }
  RunningProgram& operator=(RunningProgram&&) = delete;
  ~RunningProgram();

  bool running() const;
  // Waits for the end (killing it after the time limit) and collects it.
  ProgramResult finish(double timeoutSeconds);
  // Sends the signal, then waits as finish does.
  ProgramResult stop(int signal);
};

// The most memory the running process has held so far (VmHWM), in KiB;
// -1 once it has ended.
long peakResidentKiB(int pid);

RunningProgram startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workFolder, const std::vector<std::string>& extraEnv = {},
                            const std::vector<std::string>& removeEnv = {});

// Runs program with the arguments; the working folder is workFolder.
// extraEnv holds "NAME=value" entries added to this process's environment
// for the child only; removeEnv names variables the child must not see.
// Polls done until it answers true, for at most the seconds given; true
// when it did. The one poll of the kit's waits.
bool waitUntil(const std::function<bool()>& done, double seconds);

// Waits until the file holds the text, for at most the seconds given or
// until the program has ended; true when the text is there.
bool waitForText(const RunningProgram& program, const std::string& path, const std::string& text,
                 double seconds = 120.0);

// Waits until the file exists, for at most the seconds given; true when
// it does. For files written by a process the test does not own.
bool waitForFile(const std::string& path, double seconds = 120.0);

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workFolder, double timeoutSeconds = 300.0,
                         const std::vector<std::string>& extraEnv = {},
                         const std::vector<std::string>& removeEnv = {});

}  // namespace kit
