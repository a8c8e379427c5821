// The built-in default profile of each family: realistic point counts and a
// memory cassette, so that every command works without a profile file. They
// are TOML text read by the same loader as a profile file.
#pragma once

#include <string_view>

// Holds one complete profile per family as text, told apart by the family key. That key stands
// before the first table header because in TOML a key after a header belongs to that table. The
// profiles differ in which tables and keys they set, not just in their numbers. Everything between
// the raw string delimiters is data for the loader: notes inside must be TOML comments, and a
// closing parenthesis directly followed by a double quote would end the string early.
inline constexpr std::string_view WrenDefaultProfile = R"(family = "wren"

[cpu]
cpu_code = 152
cassette_type = 6
operation_mode_selector = 1
cassette_protect = 0x04

[parameters]
main_program_size = 4096
file_register_size = 4096
comment_size = 1024
status_latch_data = true
sampling_trace = true

[points]
xy = 2048
mls = 2048
b = 1024
f = 256
timers = 256
counters = 256
d = 1024
w = 1024
a = 2
z = 1
v = 1
sm = 256
sd = 256

[system_data_1]
parameter_default_address = 0x020000
cpu_type_address = 0x00A0E0

[system_data_2]
extend_file_register_address = 0x02D800
extend_file_register_flag = 1
)";

// The one profile here that sets status_latch_file_registers, beside status_latch_data. It has
// neither a system_data_2 table nor a block list.
inline constexpr std::string_view FinchDefaultProfile = R"(family = "finch"

[cpu]
cpu_code = 163
cassette_type = 0
operation_mode_selector = 1
cassette_protect = 0x81

[parameters]
main_program_size = 8192
file_register_size = 8192
comment_size = 2048
status_latch_data = true
status_latch_file_registers = true
sampling_trace = true

[points]
xy = 4096
mls = 4096
b = 2048
f = 512
timers = 256
counters = 256
d = 1024
w = 1024
a = 2
z = 1
v = 1
sm = 512
sd = 256

[system_data_1]
parameter_default_address = 0x020000
cpu_type_address = 0x00A0E0
)";

// Each address in system_data_2 is paired with a flag, set to 1 here. The block list has gaps: 5
// to 9 and 13 to 28 are left out.
inline constexpr std::string_view LarkDefaultProfile = R"(family = "lark"

[cpu]
cpu_code = 147
cassette_type = 0
operation_mode_selector = 1
cassette_protect = 0x02

[parameters]
main_program_size = 15360
file_register_size = 8192
comment_size = 1024
status_latch_data = true
sampling_trace = true

[points]
xy = 8192
mls = 8192
b = 4096
f = 2048
timers = 2048
counters = 1024
d = 6144
w = 4096
a = 2
z = 8
v = 8
sm = 1024
sd = 1024

[system_data_1]
parameter_default_address = 0x020000
cpu_type_address = 0x070CE0

[system_data_2]
online_status_latch_address = 0x074000
online_status_latch_flag = 1
online_sampling_trace_address = 0x076000
online_sampling_trace_flag = 1
breakdown_history_address = 0x078000
breakdown_history_flag = 1
step_run_break_address = 0x070100
step_run_break_flag = 1

[blocks]
present = [1, 2, 3, 4, 10, 11, 12, 29, 30]
)";

// The key network_parameter_size appears twice, as 512 under parameters and as 2 under
// system_data_3. TOML keeps the keys of different tables apart, so these are two separate settings
// and must be changed separately.
inline constexpr std::string_view HeronDefaultProfile = R"(family = "heron"

[cpu]
cpu_code = 130
cassette_type = 0
operation_mode_selector = 1
cassette_protect = 0x01
kite_protect = 0x20

[parameters]
main_program_size = 15360
file_register_size = 8192
comment_size = 2048
status_latch_data = true
sampling_trace = true
network_parameter_size = 512

[points]
xy = 8192
mls = 8192
b = 8192
f = 2048
timers = 2048
counters = 1024
d = 8192
w = 8192
a = 2
z = 8
v = 8
sm = 1024
sd = 1024

[system_data_1]
parameter_default_address = 0x020000
cpu_type_address = 0x070CE0

[system_data_2]
# 1024 makes the cassette type 9 before the cassette type is set.
memory_capacity_code = 1024
proper_code_address = 0x070C40

[system_data_3]
network_parameter_size = 2
network_unit_sheets = 1
data_block_number = 3
network_parameter_address = 0x07A000
network_parameter_flag = 1
memory_cassette_information_3_address = 0x07C000
memory_cassette_information_3_flag = 1

[blocks]
present = [1, 2, 10, 11, 29]
)";

// The points table has no f, timers, counters, a, z or v, and parameters has no status latch key;
// what these become rests with the loader.
inline constexpr std::string_view EgretDefaultProfile = R"(family = "egret"

[cpu]
cpu_code = 164
cassette_type = 0
operation_mode_selector = 1

[parameters]
main_program_size = 8192
file_register_size = 8192
comment_size = 1024
sampling_trace = true

[points]
xy = 8192
mls = 8192
b = 8192
d = 8192
w = 8192
sm = 1024
sd = 1024

[system_data_1]
parameter_default_address = 0x020000
cpu_type_address = 0x070CE0

[system_data_3]
pi_work_area_address = 0x079400
pi_work_area_flag = 1

[system_data_6]
monitor_work_address = 0x070402
)";

// The two W ranges join without a gap: range 1 covers 0x0000 to 0x0FFF and range 2 starts at
// 0x2000 / 2 = 0x1000. At two bytes a word the bases join as well, 0x4000 + 2 * 0x1000 = 0x6000,
// so a larger range 1 also needs a new start and base for range 2.
inline constexpr std::string_view PloverDefaultProfile = R"(family = "plover"

[cpu]
cpu_code = 154
cassette_type = 5
operation_mode_selector = 1

[parameters]
main_program_size = 4096
file_register_size = 2048
comment_size = 512

# The device ranges: W range 1 from 0 (0x0000 / 2), 0x1000 words at 0x4000;
# W range 2 from 0x1000 (0x2000 / 2), 0x100 words at 0x6000; X from 0,
# 0x400 points (0x40 * 16) at 0x0100; Y from 0, 0x400 points at 0x0200.
[plover]
w_range1_start = 0x0000
w_range1_size = 0x1000
w_range1_base = 0x4000
w_range2_start = 0x2000
w_range2_size = 0x0100
w_range2_base = 0x6000
x_range1_start = 0x0000
x_range1_size = 0x40
x_range1_base = 0x0100
y_range1_start = 0x0000
y_range1_size = 0x40
y_range1_base = 0x0200
)";

// There is no system_data_1 table, so this text gives no parameter default address and no CPU type
// address.
inline constexpr std::string_view RobinDefaultProfile = R"(family = "robin"

[cpu]
cpu_code = 131
cassette_type = 0
operation_mode_selector = 1

[parameters]
main_program_size = 8192
file_register_size = 8192
comment_size = 1024

# The parser reads EM and ED only; the name table still reports these.
[points]
xy = 8192
mls = 8192
b = 8192
f = 2048
timers = 2048
counters = 1024
d = 8192
w = 8192
a = 2
z = 8
v = 8
sm = 1024
sd = 1024

[system_data_3]
sub_program_memory_address = 0x0B0000
sub_program_memory_flag = 1

[blocks]
present = [1, 2, 3]
)";
