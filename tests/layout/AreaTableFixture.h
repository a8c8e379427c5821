// The area address table is shared by every CPU object of the process and a
// card information change stays until the module is unloaded; tests that read
// or change it start from, and leave behind, the contents of a fresh load.
#pragma once

#include <gtest/gtest.h>

#include "tables/AreaAddressTable.h"

class AreaTableTest : public ::testing::Test {
protected:
    void SetUp() override { AreaAddressTableReset(); }
    void TearDown() override { AreaAddressTableReset(); }
};
