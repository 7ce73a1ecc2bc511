/*
 * Writes a shell script that stands in for the engine and reads back what it recorded.
 * writeFakeEngine puts the executable script in a folder, and each run of the script leaves a
 * NUL-separated record beside it. waitForFakeEngine waits for that record, deletes it, and splits
 * it into the current folder, whether descriptor 200 was open, and the arguments.
 */
#include "tests/kit/fake_engine.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

constexpr const char* kRecordName = "engine-started";

// The record: fields ended by NUL bytes, so any argument passes unchanged.
constexpr const char* kScript =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "fd=closed\n"
    "[ -e /proc/$$/fd/200 ] && fd=open\n"
    "printf '%s\\0' \"$(pwd -P)\" \"$fd\" \"$@\" > \"$here/engine-started.part\" &&\n"
    "  mv \"$here/engine-started.part\" \"$here/engine-started\"\n";

}  // namespace

std::string writeFakeEngine(const std::string& folder, const std::string& name) {
  const std::string text = kScript;
  const std::string path = writeFileAt(folder + "/" + name, std::vector<std::uint8_t>(text.begin(), text.end()));
  // Mode 0755 makes the script executable, so a launcher can start it.
  if (::chmod(path.c_str(), 0755) != 0) throw std::runtime_error("chmod failed: " + path);
  return path;
}

std::optional<FakeEngineRun> waitForFakeEngine(const std::string& folder, double seconds) {
  const std::string path = folder + "/" + kRecordName;
  // The script writes a .part file and then renames it, so once the record exists it is complete.
  if (!waitForFile(path, seconds)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // Deleting the record lets the next start write a new one for the next wait.
  std::remove(path.c_str());

  std::vector<std::string> fields;
  std::size_t start = 0;
  // Each field ends with a NUL, and bytes after the last NUL are ignored. For example,
  // "/g\0open\0-x\0" gives three fields.
  for (std::size_t end = record.find('\0'); end != std::string::npos; end = record.find('\0', start)) {
    fields.push_back(record.substr(start, end - start));
    start = end + 1;
  }
  // The script always writes the folder and descriptor fields first, so fewer than two fields
  // means no usable record.
  if (fields.size() < 2) return std::nullopt;
  FakeEngineRun run;
  run.currentFolder = fields[0];
  run.descriptor200Open = fields[1] == "open";
  run.arguments.assign(fields.begin() + 2, fields.end());
  return run;
}

}  // namespace kit
