#include "engine/core/option_value.h"

#include <stdexcept>

#include "engine/core/number_text.h"

namespace halvex {

const std::string& nextOptionValue(const krv::platform::ArgList& args, std::size_t& index,
                                   const std::string& option) {
  if (index + 1 >= args.size()) throw std::runtime_error("Wert fehlt nach " + option);
  return args[++index];
}

std::int32_t readIntOption(const krv::platform::ArgList& args, std::size_t& index, const std::string& option) {
  return leadingInt(nextOptionValue(args, index, option).c_str());
}

}  // namespace halvex
