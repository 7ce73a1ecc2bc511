/*
 * Runs programs under test as child processes on Linux. startProgram forks, sends the child's
 * standard output and error to files in the work folder and its input to /dev/null, then execs the
 * program with a derived environment. It returns only once the exec has happened or the child has
 * ended. RunningProgram::finish then polls the child, sampling its peak resident memory from
 * /proc, reaps it or kills it at the deadline, and gathers the exit status and output. finish sets
 * pid to -1, after which running reports false and the destructor has nothing to kill. runProgram
 * chains startProgram and finish.
 */
#include "tests/kit/program_run.h"

#include "tests/kit/messages.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kit {

namespace {

// The current environment is copied, except for names listed in remove and names that extra
// redefines; extra is then appended, so its values win. An entry without '=' counts as a name in
// full.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra,
                                          const std::vector<std::string>& remove) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (const std::string& r : remove) dropped = dropped || r == name;
    for (const std::string& x : extra) dropped = dropped || x.substr(0, x.find('=')) == name;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

std::string copyProgram(const std::string& program, const std::string& folder) {
  const std::filesystem::path target = std::filesystem::path(folder) / std::filesystem::path(program).filename();
  std::error_code linkFailed;
  // The old target is removed first, because creating a hard link fails when the target already
  // exists. Errors from the removal are ignored.
  std::filesystem::remove(target, linkFailed);
  std::filesystem::create_hard_link(program, target, linkFailed);
  // A failed link falls back to a real copy, and copy_file throws if that fails too.
  if (linkFailed) std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
  return target.string();
}

RunningProgram startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workFolder, const std::vector<std::string>& extraEnv,
                            const std::vector<std::string>& removeEnv) {
  RunningProgram running;
  running.outPath = workFolder + "/.stdout";
  running.errPath = workFolder + "/.stderr";

  // argv[0] is the program path as given. argv and envp point into these strings, which stay alive
  // in the child until execve.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = childEnvironment(extraEnv, removeEnv);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The pipe closes on the exec: until then the child is still a copy of
  // this process, whose memory must not count as the program's.
  int execSeen[2];
  if (::pipe2(execSeen, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  running.pid = ::fork();
  if (running.pid < 0) throw std::runtime_error("fork failed");
  if (running.pid == 0) {
    ::close(execSeen[0]);
    const int out = ::open(running.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(running.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // Any failure to open the redirect files, open /dev/null or change folder makes the child exit
    // with 127 before the exec. The files are opened before chdir, so a relative workFolder
    // resolves against this process's folder.
    if (out < 0 || err < 0 || in < 0 || ::chdir(workFolder.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(execSeen[1]);
  char ignored = 0;
  // Because the parent closed its own write end, this read returns once the exec closes the
  // child's copy or the child exits. It is retried only when a signal interrupts it.
  while (::read(execSeen[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::close(execSeen[0]);
  return running;
}

bool RunningProgram::running() const {
  // A pid of zero or below means no child was started or it has already been reaped by finish.
  if (pid <= 0) return false;
  siginfo_t info{};
  // WNOWAIT leaves an ended child to finish().
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

ProgramResult RunningProgram::finish(double timeoutSeconds) {
  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  struct rusage usage {};
  long peak = -1;
  for (;;) {
    // Memory is sampled before each reap attempt. Once the child is reaped its /proc entry is
    // gone, and reading it would yield -1.
    peak = std::max(peak, peakResidentKiB(pid));
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    // After the deadline the child is killed and reaped. timedOut is set, and the exit code and
    // signal are left unset.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Setting pid to -1 keeps the destructor and running() away from an already reaped pid.
  pid = -1;
  // A program that ended before its first reading keeps the kernel's
  // figure, which can only be higher.
  result.maxResidentKiB = peak >= 0 ? peak : usage.ru_maxrss;
  // An exit code is recorded only for a normal exit, and a signal only for a death by signal.
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (!result.timedOut && WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.standardOutput = readText(outPath);
  result.standardError = readText(errPath);
  return result;
}

ProgramResult RunningProgram::stop(int signal) {
  if (pid > 0) ::kill(pid, signal);
  // stop waits up to 60 seconds after sending the signal, after which finish falls back to
  // SIGKILL.
  return finish(60.0);
}

long peakResidentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The line reads like "VmHWM:   1234 kB". atol skips the spaces and stops at " kB", so the
    // result is in KiB. A missing file or line yields -1.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // The condition is tested before the clock, so a condition that already holds returns true
    // even with zero seconds.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool waitForText(const RunningProgram& program, const std::string& path, const std::string& text, double seconds) {
  const auto holds = [&] { return readText(path).find(text) != std::string::npos; };
  // A program that has ended writes no more: the file is read a last time.
  return waitUntil([&] { return holds() || !program.running(); }, seconds) && holds();
}

bool waitForFile(const std::string& path, double seconds) {
  // Only the file's existence is tested, not its content or whether it can be read.
  return waitUntil([&] { return ::access(path.c_str(), F_OK) == 0; }, seconds);
}

RunningProgram::~RunningProgram() {
  // A child that was never finished is killed and reaped, so it is not left running after the
  // test.
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workFolder, double timeoutSeconds,
                         const std::vector<std::string>& extraEnv, const std::vector<std::string>& removeEnv) {
  // The temporary RunningProgram is destroyed after finish has set its pid to -1, so the
  // destructor kills nothing.
  return startProgram(program, args, workFolder, extraEnv, removeEnv).finish(timeoutSeconds);
}

}  // namespace kit
