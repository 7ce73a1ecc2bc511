/*
 * Starts a program through posix_spawn and returns its process id without waiting for it.
 * SpawnSetup owns the spawn attributes and file actions and releases them on every return. The
 * attributes empty the child's signal mask and reset each signal to its default; the file actions
 * change its folder and close every descriptor above standard error.
 */
#include "platform/process_start.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace krv::platform {

namespace {

// The spawn attributes and file actions, released whatever happens.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  // Set only once both inits have succeeded, so the destructor never destroys an object that was
  // not initialised.
  bool ready = false;

  SpawnSetup() {
    if (posix_spawnattr_init(&attributes) != 0) return;
    if (posix_spawn_file_actions_init(&actions) != 0) {
      posix_spawnattr_destroy(&attributes);
      return;
    }
    ready = true;
  }
  ~SpawnSetup() {
    if (!ready) return;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

int startProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
  SpawnSetup setup;
  if (!setup.ready) return -1;

  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  if (posix_spawnattr_setsigmask(&setup.attributes, &none) != 0 ||
      posix_spawnattr_setsigdefault(&setup.attributes, &all) != 0 ||
      posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0 ||
      posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str()) != 0 ||
      posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1) != 0) {
    return -1;
  }

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  // environ hands over the environment as it stands now, changes made through setEnv included.
  if (posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace krv::platform
