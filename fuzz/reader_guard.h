#pragma once
// The rule every fuzz target checks: a reader given bad bytes throws its own
// German error (a std::runtime_error with the reader's prefix) or one of the
// byte views' range errors. Anything else that escapes is a fault: the guard
// prints it and aborts, which the fuzzer and the replay both report.

#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace halvex {

// True when message begins with one of the prefixes.
bool hasPrefix(std::string_view message, std::initializer_list<std::string_view> prefixes);

// True for the four fixed messages of ByteView and ByteReader.
bool isByteViewMessage(std::string_view message);

// Prints the unexpected exception and aborts.
[[noreturn]] void failUnexpected(std::string_view kind, std::string_view message);

// Aborts with the description unless the condition holds: what a reader
// promises about a result it returned.
inline void expectResult(bool condition, std::string_view description) {
  if (!condition) failUnexpected("Ergebnis", description);
}

// Runs call; true when it returns, false when it throws a reader error of
// the given prefixes or a byte view error.
template <typename F>
bool readerAccepts(std::initializer_list<std::string_view> prefixes, F&& call) {
  try {
    call();
    return true;
  } catch (const std::out_of_range& e) {
    if (isByteViewMessage(e.what())) return false;
    failUnexpected("std::out_of_range", e.what());
  } catch (const std::runtime_error& e) {
    if (hasPrefix(e.what(), prefixes)) return false;
    failUnexpected("std::runtime_error", e.what());
  } catch (const std::exception& e) {
    failUnexpected("std::exception", e.what());
  }
}

// Runs call, which promises never to throw (a loader that turns every
// problem into a warning): anything that escapes is a fault.
template <typename F>
void neverThrows(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    failUnexpected("Ausnahme eines Laders", e.what());
  }
}

}  // namespace halvex
