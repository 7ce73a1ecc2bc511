#pragma once
// A game folder the programs cannot look into, for the messages that must
// give the system's reason: an empty folder without permissions, or, for
// root, whom permissions do not bind, a link that leads to itself.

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

}  // namespace kit
