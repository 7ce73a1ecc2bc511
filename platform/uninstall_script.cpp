/*
 * Builds a sh script that runs a fixed command and writes it to a path: shellQuote makes each word
 * literal, uninstallScriptText puts the words after exec, and writeUninstallScript stores the
 * text.
 */
#include "platform/uninstall_script.h"

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace krv::platform {

// Inside single quotes sh takes every byte literally, so only the quote itself needs closing,
// escaping and reopening: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string uninstallScriptText(const std::vector<std::string>& command, const std::string& comment) {
  std::string text = "#!/bin/sh\n# " + comment + "\nexec";
  for (const std::string& word : command) text += " " + shellQuote(word);
  return text + " \"$@\"\n";
}

bool writeUninstallScript(const std::string& path, const std::vector<std::string>& command,
                          const std::string& comment) {
  if (path.empty()) return false;
  const std::string text = uninstallScriptText(command, comment);
  // Only a full replacement counts; any other result of replaceFileContent gives false.
  return replaceFileContent(path, text.data(), text.size(), newProgramMode()) == ReplaceResult::Replaced;
}

}  // namespace krv::platform
