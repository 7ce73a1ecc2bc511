#pragma once
// A game folder the programs cannot look into, for the messages that must
// give the system's reason: an empty folder without permissions, or, for
// root, whom permissions do not bind, a link that leads to itself. And a
// file that is there but cannot be opened for reading.

#include <string>

namespace kit {

class UnreadableFolder {
 public:
  // Made in the parent folder under the name.
  UnreadableFolder(const std::string& parent, const std::string& name);
  // Gives a folder its permissions back, so that it can be removed.
  ~UnreadableFolder();
  UnreadableFolder(const UnreadableFolder&) = delete;
  UnreadableFolder& operator=(const UnreadableFolder&) = delete;

  std::string path;
  std::string reason;  // the system's text for the failure, as strerror gives it
};

// Puts a file at the path (in place of one there) that the system refuses
// to open for reading: a file without permissions, or, for root, a link to
// a kernel setting that may only be written, which root may not read
// either. The system's text for the refusal, as strerror gives it; "" when
// this system let it be read after all (a test then has nothing to show).
std::string makeUnreadableFile(const std::string& path);

}  // namespace kit
