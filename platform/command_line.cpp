/*
 * Splits one command-line text into words in a single pass over it, tracking whether a word has
 * begun and whether a quoted part is open.
 */
#include "platform/command_line.h"

namespace krv::platform {

std::vector<std::string> splitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;    // something of the current word has been seen
  bool inQuotes = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Only a blank outside quotes ends a word, and a word that saw no byte and no quote is not
    // pushed, so runs of blanks give no empty arguments.
    if ((c == ' ' || c == '\t') && !inQuotes) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      std::size_t run = 0;
      while (i < text.size() && text[i] == '\\') {
        ++run;
        ++i;
      }
      // The run is counted first because its meaning depends on what follows: three backslashes
      // and then a quote give one backslash and a literal quote.
      if (i < text.size() && text[i] == '"') {
        word.append(run / 2, '\\');
        if (run % 2 == 1) {
          word += '"';
          ++i;
        }
      } else {
        word.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      ++i;
      if (!inQuotes) {
        inQuotes = true;
      } else {
        inQuotes = false;
        if (i < text.size() && text[i] == '"') {
          word += '"';
          ++i;
        }
      }
      continue;
    }
    word += c;
    ++i;
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace krv::platform
