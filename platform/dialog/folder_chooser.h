#pragma once
// The folder chooser of the dialog toolkit: FLTK's native one, modal.

#include <optional>
#include <string>

namespace krv::platform {

struct FolderRequest {
  std::string title;
  std::string startFolder;
};

// The folder chosen; nothing when the user cancelled or there is no
// display.
std::optional<std::string> showFolderChooser(const FolderRequest& request);

}  // namespace krv::platform
