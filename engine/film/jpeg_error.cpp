/*
 * Raises the decoder's refusals as std::runtime_error carrying the given message.
 */
#include "engine/film/jpeg_error.h"

#include <stdexcept>

namespace halvex {

void throwJpegError(const std::string& message) { throw std::runtime_error(message); }

}  // namespace halvex
