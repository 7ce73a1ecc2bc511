#pragma once
// SCT files whose data area comes from a fuzz input: one empty initial
// script, no references, and the input's bytes cut to whole words as the
// data (one zero word when none is left), so that every input loads.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex {

std::vector<std::uint8_t> dataScriptBytes(const std::uint8_t* data, std::size_t size);

}  // namespace halvex
