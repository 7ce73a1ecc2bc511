#pragma once
// The process itself: its argument vector, its program file and its
// environment. Stands in for the module file name and the C runtime's
// argument vector and environment functions of the Windows build.

#include <optional>
#include <string>
#include <vector>

namespace krv::platform {

using ArgList = std::vector<std::string>;

// Called once by the program's entry before anything reads the arguments.
void setProcessArguments(int argc, char** argv);

// The argument vector as given to the program; index 0 is the program path.
const ArgList& processArguments();

// Full path of the running program file, without any length limit.
// Empty when the system cannot tell.
std::string programPath();

// The variable's value, or nothing when it is not set.
std::optional<std::string> getEnv(const char* name);

// Sets (or overwrites) a variable of this process.
void setEnv(const char* name, const std::string& value);

// Removes a variable of this process; harmless when it is not set.
void unsetEnv(const char* name);

}  // namespace krv::platform
