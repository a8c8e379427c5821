// The family table.
#include "Families.h"

#include "DefaultProfiles.h"

namespace {

// name      bit           factory                 points record
constexpr Family FamilyTable[] = {
    {"wren", FamilyWren, CommunicationCPUWren, PointsRecord::SystemData1, WrenDefaultProfile},
    {"finch", FamilyFinch, CommunicationCPUFinch, PointsRecord::SystemData1, FinchDefaultProfile},
    {"lark", FamilyLark, CommunicationCPULark, PointsRecord::SystemData1, LarkDefaultProfile},
    {"heron", FamilyHeron, CommunicationCPUHeron, PointsRecord::SystemData1, HeronDefaultProfile},
    {"egret", FamilyEgret, CommunicationCPUEgret, PointsRecord::SystemData1, EgretDefaultProfile},
    {"plover", FamilyPlover, CommunicationCPUPlover, PointsRecord::PloverSystemData,
     PloverDefaultProfile},
    {"robin", FamilyRobin, CommunicationCPURobin, PointsRecord::SystemData1, RobinDefaultProfile},
};

}  // namespace

// Views the constant table, so the span and pointers into it stay valid for the whole run.
std::span<const Family> FamiliesGet() { return FamilyTable; }

// The match is exact and case matters: "wren" is found, "Wren" gives nullptr, which the caller
// must test for.
const Family* FamilyFind(std::string_view name) {
    for (const auto& family : FamilyTable) {
        if (family.name == name) return &family;
    }
    return nullptr;
}

// Written out by hand, not built from FamilyTable, so a family added or renamed there must be
// changed here too.
std::string_view FamilyNamesText() { return "wren, finch, lark, heron, egret, plover, robin"; }
