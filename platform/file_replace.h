#pragma once
// Replacing a file's whole content so that a failed write never destroys
// the old file: the new bytes go to a temporary file of their own in the
// same folder, which then takes the target's place.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

enum class ReplaceResult {
  Replaced,
  NotWritable,  // no temporary file, or it could not take the target's place
  Incomplete,   // the bytes could not all be written and synced
};

// The temporary file of a replacement lies beside the target under a name
// no one else gives a file: hidden, the marker ".korvel-tmp-", the target's
// file name, '.' and six letters or digits
// (".korvel-tmp-launcher.ini.Ab12Cd"). A run killed while it wrote leaves
// it behind; removeReplacementLeftovers finds it by that name, and tells it
// from the temporary file of a write still under way in another run by the
// lock the writer holds on it (replacement_file.h).

// Whether the name is that of a temporary file of a replacement of the
// file name.
bool isReplacementLeftoverOf(std::string_view name, std::string_view fileName);

// Removes from the folder (taken as given) the temporary files of
// replacements of the file names that a killed run left. Only regular
// files of exactly that form go, and only those no running writer holds:
// another run writing the same file at the same time keeps its temporary
// file. Links, folders and every other name stay.
void removeReplacementLeftovers(const std::string& folder, const std::vector<std::string>& fileNames);

// The file a replacement of the path writes. A path that is a symbolic
// link (a settings file kept among the user's dotfiles) is written through:
// the file it names is replaced and the link stays. Links are followed
// through at most kLinkLimit steps, a relative target counting from the
// folder of its link; a dangling link names the file it would create.
// Nothing for a longer chain (a loop). Any other path is itself.
inline constexpr int kLinkLimit = 40;
std::optional<std::string> replacementTarget(const std::string& path);

// removeReplacementLeftovers for the one file the path names: the
// temporary files of its name in its folder, and where it is a link, those
// of the file it names, in that file's folder.
void removeReplacementLeftoversOf(const std::string& path);

// Writes the bytes to the path as given (no name resolution), through a
// link in its place (replacementTarget), the temporary file lying in the
// folder of the file replaced. The temporary file is created exclusively,
// so two writers never share it and a link planted under a foreseeable
// name is not followed; the new file keeps the old one's permission bits,
// or gets those of a file created now. On any failure the temporary file
// is removed and the target stays as it was. Refused: a chain of links
// that does not end (ELOOP), and a link to anything but a regular file or a
// missing one (EISDIR for a folder, EPERM for a device, a FIFO or a socket).
ReplaceResult replaceFileContent(const std::string& path, const void* data, std::size_t size);

// The same, the new file getting the permission bits given (0755 for a
// program: it takes the target's place already executable). When reason is
// given it gets the failure's errno value (EACCES for a folder that may
// not be written, say), 0 on success.
ReplaceResult replaceFileContent(const std::string& path, const void* data, std::size_t size, std::uint32_t mode,
                                 int* reason = nullptr);

// Makes a rename in the folder durable. File systems that cannot sync a
// folder have nothing to sync; the new content is in place either way.
void syncFolder(const std::string& folder);

}  // namespace krv::platform
