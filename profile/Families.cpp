// The family table and the device vocabulary of each family.
#include "Families.h"

#include "DefaultProfiles.h"

namespace {

// name  first  end  controller code
// The order is the device table's; SM and SD are numbered from 9000. TB and CB
// have no controller code of their own (the timer and counter codes render as
// TC, TS, TN, CC, CS and CN).
constexpr int32_t Open = 0x7FFFFFFF;
constexpr int32_t SmSdFrom = 9000;  // M and D from here on are SM and SD
constexpr DeviceEntry WrenFamilyDevices[] = {
    {"SM", 9000, Open, 0x91}, {"TS", 0, Open, 0xC1}, {"CS", 0, Open, 0xC4},
    {"TN", 0, Open, 0xC2},    {"CN", 0, Open, 0xC5}, {"TC", 0, Open, 0xC0},
    {"TB", 0, Open, 0},       {"CC", 0, Open, 0xC3}, {"CB", 0, Open, 0},
    {"SD", 9000, Open, 0xA9}, {"X", 0, Open, 0x9C},  {"Y", 0, Open, 0x9D},
    {"M", 0, SmSdFrom, 0x90}, {"L", 0, Open, 0x92},  {"S", 0, Open, 0x98},
    {"B", 0, Open, 0xA0},     {"F", 0, Open, 0x93},  {"D", 0, SmSdFrom, 0xA8},
    {"W", 0, Open, 0xB4},     {"A", 0, Open, 0xAE},  {"Z", 0, Open, 0xCC},
    {"V", 0, Open, 0x94},     {"R", 0, Open, 0xAF},
};

// The devices the Egret index table reaches.
constexpr DeviceEntry EgretDevices[] = {
    {"SM", 9000, Open, 0x91}, {"SD", 9000, Open, 0xA9}, {"X", 0, Open, 0x9C},
    {"Y", 0, Open, 0x9D},     {"M", 0, SmSdFrom, 0x90}, {"B", 0, Open, 0xA0},
    {"D", 0, SmSdFrom, 0xA8}, {"W", 0, Open, 0xB4},
};

// Plover numbers are valid inside the ranges of its system data only.
constexpr DeviceEntry PloverDevices[] = {
    {"W", 0, Open, 0xB4},
    {"X", 0, Open, 0x9C},
    {"Y", 0, Open, 0x9D},
};

constexpr DeviceEntry RobinDevices[] = {
    {"EM", 0, Open, 0},
    {"ED", 0, Open, 0},
};

// name      bit           factory                 points record                  devices
constexpr Family FamilyTable[] = {
    {"wren", FamilyWren, CommunicationCPUWren, PointsRecord::SystemData1, WrenFamilyDevices,
     WrenDefaultProfile},
    {"finch", FamilyFinch, CommunicationCPUFinch, PointsRecord::SystemData1, WrenFamilyDevices,
     FinchDefaultProfile},
    {"lark", FamilyLark, CommunicationCPULark, PointsRecord::SystemData1, WrenFamilyDevices,
     LarkDefaultProfile},
    {"heron", FamilyHeron, CommunicationCPUHeron, PointsRecord::SystemData1, WrenFamilyDevices,
     HeronDefaultProfile},
    {"egret", FamilyEgret, CommunicationCPUEgret, PointsRecord::SystemData1, EgretDevices,
     EgretDefaultProfile},
    {"plover", FamilyPlover, CommunicationCPUPlover, PointsRecord::PloverSystemData, PloverDevices,
     PloverDefaultProfile},
    {"robin", FamilyRobin, CommunicationCPURobin, PointsRecord::SystemData1, RobinDevices,
     RobinDefaultProfile},
};

}  // namespace

std::span<const Family> FamiliesGet() { return FamilyTable; }

const Family* FamilyFind(std::string_view name) {
    for (const auto& family : FamilyTable) {
        if (family.name == name) return &family;
    }
    return nullptr;
}

std::string_view FamilyNamesText() { return "wren, finch, lark, heron, egret, plover, robin"; }
