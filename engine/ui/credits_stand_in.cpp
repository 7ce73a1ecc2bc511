/*
 * Constructing the credits always throws, so no credits object ever exists.
 */
#include "engine/ui/credits_stand_in.h"

#include <stdexcept>

namespace halvex {

Credits::Credits(const DataRoot& /*root*/) { throw std::runtime_error("Abspann ist noch nicht gebaut"); }

}  // namespace halvex
