#pragma once
// The user's folders as the freedesktop.org base-directory and user-dirs
// conventions name them: where a program installs for one user, where the
// applications menu and the desktop find their entries, and the folder of
// temporary files. A folder that cannot be found is "", never a path
// below the root.

#include <optional>
#include <string>
#include <string_view>

namespace krv::platform {

// HOME when it is an absolute path; "" otherwise.
std::string homeFolder();

// XDG_DATA_HOME when it is an absolute path, else the home folder's
// .local/share; "" without a home folder.
std::string dataHomeFolder();

// XDG_CONFIG_HOME when it is an absolute path, else the home folder's
// .config; "" without a home folder.
std::string configHomeFolder();

// The folder a user-dirs.dirs text gives for the name (such as
// "XDG_DESKTOP_DIR"): a line NAME="value" whose value is "$HOME" or begins
// with "$HOME/" (the home folder given takes its place) or is an absolute
// path. A backslash takes the next character literally. The last such line
// counts; nothing when there is none, the value is of another form (one
// holding a NUL byte included), or it needs the home folder and that is "".
std::optional<std::string> userDirsValue(std::string_view text, std::string_view name, const std::string& home);

// The desktop folder: XDG_DESKTOP_DIR of the config folder's
// user-dirs.dirs, else the home folder's Desktop; "" without a home folder.
std::string desktopFolder();

// TMPDIR when it is an absolute path, else "/tmp".
std::string temporaryFolder();

}  // namespace krv::platform
