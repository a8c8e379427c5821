// The setters as the steps of a test that holds a table an object keeps to a
// fresh computation after each of them.
#pragma once

#include <vector>

#include "HostFixture.h"

using Apply = void (*)(KoCommunicationCPU*);

struct SetterStep {
    const char* setter;
    Apply apply;
    // The step changes something the kept table holds, so that a setter that
    // forgot to make the table again would leave it stale and fail.
    bool changes;
};

// The setters of what neither the record points nor the block answers read;
// each of them still makes the kept tables again.
inline const std::vector<SetterStep> UnreadSetterSteps = {
    {"CasetProtectSet", [](KoCommunicationCPU* c) { CasetProtectSet(c, 0xFF); }, false},
    {"FileRSegmentSet", [](KoCommunicationCPU* c) { FileRSegmentSet(c, 3); }, false},
    {"SystemDataSet",
     [](KoCommunicationCPU* c) { SystemDataSet(c, Record<38>().u16(3, 0x100).data()); }, false},
    {"SystemData3Set", [](KoCommunicationCPU* c) { SystemData3Set(c, Record<56>().data()); },
     false},
    {"SystemData6Set", [](KoCommunicationCPU* c) { SystemData6Set(c, Record<16>().data()); },
     false},
    {"KiteCasetProtectSet", [](KoCommunicationCPU* c) { KiteCasetProtectSet(c, 0x0F); }, false},
    {"E2RomRamOperationSet", [](KoCommunicationCPU* c) { E2RomRamOperationSet(c, 1); }, false},
    {"ExtendCasetSizeSet", [](KoCommunicationCPU* c) { ExtendCasetSizeSet(c, 0x8000); }, false},
};
