// A picture of the memory cassette: its areas to scale from 0x20000 to its
// top, the extended file register blocks 1 … 9 that fit between the top and
// the bottom areas, and the ranges a write to which is protected.
#pragma once

#include <string>

#include "kocpu/kocpu.h"

std::string CassetteSvgMake(KoCommunicationCPU* cpu, const std::string& title);
