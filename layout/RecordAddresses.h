// Area addresses the host itself stored in its system data records. Each is a
// three-byte address; where a flag byte follows it in the record, that byte
// travels out with the address unchanged (0: the area does not exist).
#pragma once

#include <cstdint>

#include "tables/ByteRecord.h"

namespace Layout {

// The address at offset and the record's own flag byte behind it, into a
// Flag8 or, zero-extended, a Flag32.
template <typename Flag>
uint32_t RecordAddressOut(const uint8_t* record, uint32_t offset, uint8_t* address3, Flag* flag) {
    Bytes24Write(address3, Bytes24Read(record + offset));
    *flag = record[offset + 3];
    return 0;
}

}  // namespace Layout
