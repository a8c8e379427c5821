// Items of a tag list printed by the tool's own convert item handler and
// JSON printer, so that each is what `kocpu convert --json` prints for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kocpu/kocpu.h"

// items: one record, item after item, each its line (a little-endian
// double), then its designation, fault and warning, and the number of its
// other columns with each column's value, every text as a 32-bit length and
// its bytes (an empty fault or warning is none); a record cut short reads as
// ending there. names: the other columns' names; file: the "file" member
// ("" for none, as for items from the command line). The JSON Lines go to
// out; false when they could not be written.
bool ItemsPrint(KoCommunicationCPU* cpu, std::string_view items,
                const std::vector<std::string>& names, const std::string& file, bool strict,
                int32_t count, std::string& out);
