// Each command adds its subcommand, its options and its action.
#pragma once

#include <CLI/CLI.hpp>

#include "Session.h"

// Registers the program's subcommands, one function for each. In blocks and check the parse
// callback keeps a reference to the session and stores the action there, so the session must
// outlive both parse and run.
void ConvertCommandAdd(CLI::App& app, Session& session);
void CheckCommandAdd(CLI::App& app, Session& session);
void WhereCommandAdd(CLI::App& app, Session& session);
void DeviceCodeCommandAdd(CLI::App& app, Session& session);
void MapCommandAdd(CLI::App& app, Session& session);
void BlocksCommandAdd(CLI::App& app, Session& session);
void ProtectCommandAdd(CLI::App& app, Session& session);
void DevicesCommandAdd(CLI::App& app, Session& session);
void RadixCommandAdd(CLI::App& app, Session& session);
void ProfileCommandAdd(CLI::App& app, Session& session);
