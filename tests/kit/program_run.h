#pragma once
// Runs a built program of the project as a child process, for tests that
// check what the program itself does (exit code, standard error, files).

#include <string>
#include <vector>

namespace kit {

struct ProgramResult {
  int exitCode = -1;      // -1 when the program did not exit normally
  bool timedOut = false;  // killed after the time limit
  std::string standardError;
  std::string standardOutput;
};

// Copies the program into the folder (so that what it writes beside itself
// stays private to the test) and returns the copy's path.
std::string copyProgram(const std::string& program, const std::string& folder);

// Runs program with the arguments; the working folder is workFolder.
// extraEnv holds "NAME=value" entries added to this process's environment
// for the child only; removeEnv names variables the child must not see.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workFolder, double timeoutSeconds = 60.0,
                         const std::vector<std::string>& extraEnv = {},
                         const std::vector<std::string>& removeEnv = {});

}  // namespace kit
