/*
 * Implements the guard's helpers: prefix matching for reader errors, recognition of the byte
 * views' fixed range messages, and the report-then-abort used for every other failure.
 */
#include "fuzz/reader_guard.h"

#include <cstdio>
#include <cstdlib>

namespace halvex {

bool hasPrefix(std::string_view message, std::initializer_list<std::string_view> prefixes) {
  for (const std::string_view prefix : prefixes) {
    // substr clamps to the message length, so a message shorter than the prefix simply fails to
    // match.
    if (message.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

bool isByteViewMessage(std::string_view message) {
  return message == "ByteView::read außerhalb des Bereichs" || message == "ByteView::sub außerhalb des Bereichs" ||
         message == "ByteReader::skip außerhalb des Bereichs" || message == "ByteReader::seek außerhalb des Bereichs";
}

void failUnexpected(std::string_view kind, std::string_view message) {
  std::fprintf(stderr, "Unerwarteter Fehler (%.*s): %.*s\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(message.size()), message.data());
  std::abort();
}

}  // namespace halvex
