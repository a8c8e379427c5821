// The designation reader's entries, as functions of a family's tables and
// an object's settings: the conversions of the two exports, the explained
// reading the diagnosis builds on, and the diagnosis.
#pragma once

#include <cstdint>

#include "designation/DesignationFault.h"
#include "kocpu/kocpu.h"
#include "model/CpuSettings.h"
#include "model/DesignationTables.h"

// What a reading reads besides the text: the family's tables and what the
// host has told the object.
struct DesignationView {
    const DesignationTables& tables;
    const CpuSettings& settings;
};

// DeviceConvert: the address, type word and number of the request's
// designation into the host's variables, written only on success; on
// ResultDevicePointsError the count variable holds the available count.
uint32_t DesignationConvert(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceConvertRequest* request) noexcept;

// DeviceCheckConvert: the record's designation, count and access mode read
// into its type word, number, name and radix.
uint32_t DesignationCheckConvert(const DesignationTables& tables, const CpuSettings& settings,
                                 DeviceDesignationRecord* record) noexcept;

// DeviceCheckConvert's reading of the record (the same result and the same
// record fields), which also computes the address and tells the diagnosis
// why it stopped, where, and what it had read by then. Of the faults with
// the result's code, the reason and span name the leftmost.
uint32_t DesignationExplain(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceDesignationRecord* record, DesignationFault* fault);

// DeviceDesignationDiagnose: the explained reading of a copy of the record,
// worded, with a designation close to the text that converts where one is
// plain. The host's record is left as it is.
uint32_t DesignationDiagnose(const DesignationView& view, const DeviceDesignationRecord* record,
                             DeviceDesignationDiagnosis* diagnosis);

// The points of every record of the tables' device table as the settings
// stand: the first number, the point count and the address of the first
// point. Tables without device records (Plover's ranges) leave every row zero.
void DeviceRecordPointsFill(const DesignationTables& tables, const CpuSettings& settings,
                            DeviceRecordPointsTable* table);
