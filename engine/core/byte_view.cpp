/*
 * Defines the failures the header declares: each one throws with a fixed message. Also defines
 * viewOf, which narrows a buffer's size to a view's 32-bit size.
 */
#include "engine/core/byte_view.h"

#include <stdexcept>

namespace halvex {

void throwViewReadOutOfRange() { throw std::out_of_range("ByteView::read außerhalb des Bereichs"); }
void throwViewSubOutOfRange() { throw std::out_of_range("ByteView::sub außerhalb des Bereichs"); }
void throwReaderSkipOutOfRange() { throw std::out_of_range("ByteReader::skip außerhalb des Bereichs"); }
void throwReaderSeekOutOfRange() { throw std::out_of_range("ByteReader::seek außerhalb des Bereichs"); }
// The part's name goes first, e.g. failSave("Kampf", "Anzahl unplausibel") throws "Kampf im
// Spielstand: Anzahl unplausibel".
void failSave(std::string_view what) { throw std::runtime_error("Spielstand: " + std::string(what)); }
void failSave(std::string_view part, std::string_view what) {
  throw std::runtime_error(std::string(part) + " im Spielstand: " + std::string(what));
}
void throwSavedStringCut() { failSave("Zeichenkette abgeschnitten"); }
void throwSavedCountImplausible() { failSave("Anzahl unplausibel"); }
void throwSavedBlockCut() { failSave("Abschnitt abgeschnitten"); }

ByteView viewOf(const std::uint8_t* bytes, std::size_t count) {
  // A count above UINT32_MAX would be cut short by the cast, so it throws the sub message instead.
  if (count > UINT32_MAX) throwViewSubOutOfRange();
  return ByteView{bytes, static_cast<std::uint32_t>(count)};
}

}  // namespace halvex
