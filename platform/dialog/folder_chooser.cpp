/*
 * Asks FLTK's native chooser for one directory, starting in the given folder when one is set.
 */
#include "platform/dialog/folder_chooser.h"

#include <FL/Fl_Native_File_Chooser.H>

#include "platform/dialog/screen_metrics.h"

namespace krv::platform {

std::optional<std::string> showFolderChooser(const FolderRequest& request) {
  if (!openDisplay()) return std::nullopt;
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(request.title.c_str());
  if (!request.startFolder.empty()) chooser.directory(request.startFolder.c_str());
  // Any nonzero result from show(), a cancel or an error, yields nothing.
  if (chooser.show() != 0) return std::nullopt;
  const char* chosen = chooser.filename();
  if (chosen == nullptr || *chosen == '\0') return std::nullopt;
  return std::string(chosen);
}

}  // namespace krv::platform
