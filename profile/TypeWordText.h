// The unit (bit or word) and the form (plain, Kd digit designation, .b bit of
// a word) of a device type word, as the tool and the Python binding write
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text lies in a table or in the caller's scratch, so that a batch
// decodes every item without an allocation of its own.
std::string_view UnitText(int32_t type, std::string& scratch);
std::string_view FormText(int32_t type, std::string& scratch);
