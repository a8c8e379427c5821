// kocpu: the CPU model module at a terminal. Each subcommand stores the
// settings of a profile in a new CPU object and asks it through the exported
// interface, as a host would.
#include <fmt/format.h>

#include <iostream>

#include "Commands.h"

namespace {

void GlobalOptionsAdd(CLI::App& app, Session& session) {
    app.add_option("--family", session.familyName,
                   fmt::format("Family whose built-in default profile is used ({}; default "
                               "wren)",
                               FamilyNamesText()))
        ->each([&session](const std::string&) { session.familyGiven = true; });
    app.add_option("--profile", session.profilePath,
                   "TOML settings profile (see profile --template)");
    auto* json = app.add_flag("--json", session.json, "JSON output");
    app.add_flag("--csv", session.csv, "CSV output (convert and check)")->excludes(json);
}

int ErrorReport(const std::exception& error) {
    std::cerr << "kocpu: " << error.what() << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "kocpu: convert device designations, map memory areas and check write "
        "protection on a CPU model family"};
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 when every item succeeded, 1 when some item was refused, 2 for a "
        "usage or profile error.\nWithout --profile the built-in default profile of --family "
        "is used; 'kocpu profile --template FAMILY' prints a commented one to start from.");
    Session session;
    GlobalOptionsAdd(app, session);
    for (auto add :
         {ConvertCommandAdd, CheckCommandAdd, DeviceCodeCommandAdd, MapCommandAdd, BlocksCommandAdd,
          ProtectCommandAdd, DevicesCommandAdd, RadixCommandAdd, ProfileCommandAdd}) {
        add(app, session);
    }
    for (auto* command : app.get_subcommands({})) command->fallthrough();
    try {
        app.parse(argc, argv);
        return session.action();
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    } catch (const ProfileError& error) {
        return ErrorReport(error);
    } catch (const UsageError& error) {
        return ErrorReport(error);
    }
}
