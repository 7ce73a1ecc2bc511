#pragma once
// The temporary file of one replacement (file_replace.h) from its creation
// until it takes the target's place, and the removal of one that a killed
// run left.
//
// Two runs may share a folder (the game started twice, saving into one
// slot): one removes leftovers while the other is still writing. So the
// writer holds an exclusive advisory lock (flock) on its temporary file
// for the file's whole life, and leftovers are only files that can be
// locked: a killed writer's lock went with its process.
//
// The writer
// - creates the file exclusively under a fresh name, then tries the lock
//   without waiting. Between the two a cleaner may have found the file and
//   locked it first; it removes the name before it lets go. So the writer,
//   holding the lock, checks that its name still names its file (device
//   and inode), and starts again under a new name when it does not (the
//   lock refused means the same: a cleaner has it). From then on no
//   cleaner gets the lock, so none removes the name;
// - keeps the lock until the file has taken the target's name, and lets go
//   only once the temporary name is gone.
// The cleaner
// - opens the candidate without following a link and without waiting,
//   takes only a regular file, and tries the lock without waiting: a file
//   someone holds stays;
// - holding the lock, checks that the name still names the file it opened
//   (a writer may have renamed it away meanwhile, and another file taken
//   the name) and only then removes the name, letting go after.
// A file system that refuses such locks keeps its leftovers: nothing there
// tells a killed write from one under way. So does a leftover the cleaner
// may neither read nor write.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace krv::platform {

// What every temporary file's name begins with: hidden, and a word no one
// else gives a file.
inline constexpr std::string_view kReplacementMarker = ".korvel-tmp-";

class ReplacementFile {
 public:
  // Creates the temporary file beside the target (a path whose links have
  // been followed already), with the permission bits given, and locks it.
  // Its name: the marker, the target's file name, '.' and six letters or
  // digits. When that fails, valid() is false and error() says why.
  ReplacementFile(const std::string& target, std::uint32_t mode);
  // Removes the temporary file unless it has taken the target's place.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool valid() const { return fd_ >= 0; }
  // The errno value of the last failure, 0 while there was none.
  int error() const { return error_; }
  // The temporary file.
  const std::string& path() const { return path_; }

  // Writes the bytes at the file's position, whole, and flushes the file to
  // disk; false on a failure.
  bool write(const void* data, std::size_t size);

  // The temporary file takes the target's name in one step, replacing what
  // was there, and the rename is made durable; false when the rename
  // failed (the file is then removed when dropped). The file is closed
  // afterwards: the flush of write has reported what could fail.
  bool commit();

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

// Removes the entry of the folder (an open folder's descriptor) when it is
// a regular file that no one holds locked, as above; everything else stays.
void removeUnlockedFile(int folderFd, const char* name);

}  // namespace krv::platform
