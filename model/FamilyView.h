// The constant tables one family's objects read below the classes, as plain
// data: each family's constructor hands its view to the object, so a family
// difference in these lookups is a different table, never a branch.
#pragma once

#include <cstdint>

struct DeviceRecord;
struct DeviceIndexTable;

struct FamilyView {
    // The device table the device code lookup and the address lookup read,
    // and the letter-pair index that finds its rows. Plover looks devices up
    // in Finch's table; Robin's short table sits behind the Wren family's
    // index, which names rows past its end.
    const DeviceRecord* devices;
    const DeviceIndexTable* index;
    // The four PI table values, handed on unchanged.
    const uint32_t* piTable;
    // The point count system data 1 is given for SM and SD whatever the
    // host sends (Wren's 256), or 0 to keep the host's.
    uint16_t specialPoints;
};
