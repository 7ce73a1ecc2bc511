#pragma once
// The mixer's last step: its float mix to the 16-bit output. Each value v
// becomes floor(v + 0.5), worked out in double (exact for every float in
// range), limited to −32768..32767; a NaN gives 0. The vector code and the
// plain code give the same values and the same count.

#include <cstddef>
#include <cstdint>

namespace halvex {

// Writes values output values from mix and returns how many had to be
// limited (a NaN is not counted).
std::uint64_t mixToOutput(const float* mix, std::int16_t* out, std::size_t values);
// The same one value at a time, without vector instructions.
std::uint64_t mixToOutputPortable(const float* mix, std::int16_t* out, std::size_t values);

}  // namespace halvex
