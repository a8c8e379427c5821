// The seven model families as the tool knows them: the factory of each, the
// record its point counts travel in and its built-in default profile. What
// devices a family's designations name the object itself tells
// (DeviceVocabularyGet).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kocpu/kocpu.h"

// One bit per family, for the tables that say where a key or query applies.
using FamilyMask = uint8_t;
constexpr FamilyMask FamilyWren = 0x01;
constexpr FamilyMask FamilyFinch = 0x02;
constexpr FamilyMask FamilyLark = 0x04;
constexpr FamilyMask FamilyHeron = 0x08;
constexpr FamilyMask FamilyEgret = 0x10;
constexpr FamilyMask FamilyPlover = 0x20;
constexpr FamilyMask FamilyRobin = 0x40;
constexpr FamilyMask FamilyAll = 0x7F;

// Which setter receives the point counts: the Plover family keeps its device
// ranges in a system data record of its own.
enum class PointsRecord : uint8_t { SystemData1, PloverSystemData };

struct Family {
    std::string_view name;
    FamilyMask bit;
    KoCommunicationCPU* (*factory)() noexcept;
    PointsRecord pointsRecord;
    std::string_view defaultProfile;  // TOML text
};

std::span<const Family> FamiliesGet();
const Family* FamilyFind(std::string_view name);
// "wren, finch, ..." for messages.
std::string_view FamilyNamesText();
