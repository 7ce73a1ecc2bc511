#pragma once
// Starting another program as a process of its own, without a shell and
// without waiting for it.

#include <string>
#include <vector>

namespace krv::platform {

// Starts the program file with the argument vector (index 0 included, as
// the program is to see it), this process's environment and the folder as
// its current folder. The new process inherits standard input, output and
// error only, and every signal has its default action and is unblocked
// there. Returns its process id, or -1 when it could not be started (the
// file is missing or not executable, the folder is missing, ...).
int startProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);

}  // namespace krv::platform
