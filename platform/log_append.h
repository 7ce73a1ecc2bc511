#pragma once
// Appending to a log of fixed name in a folder that other users share (the
// temporary folder): never through a link, never into someone else's file.

#include <string>
#include <string_view>

namespace krv::platform {

// Appends the text to the file in one write: opened without following a
// link at the last name and without waiting on a FIFO, created for its
// owner only (0600), written only when it is a regular file of this user.
// False when nothing was written.
bool appendLogText(const std::string& path, std::string_view text);

}  // namespace krv::platform
