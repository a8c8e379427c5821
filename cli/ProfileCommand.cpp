// profile: the profile in force, or a commented starting file for a family.
#include <fmt/format.h>

#include <iostream>

#include "Commands.h"
#include "ProfileLoad.h"
#include "ProfileText.h"

namespace {

// Adds the profile subcommand and carries it out. Reading the command line only fills an options
// object and stores a closure in session.action; ProfileRun does the work when that closure is
// called. It writes either a commented template for a named family or the session's profile as
// TOML, JSON or CSV rows.
struct ProfileOptions {
    bool show = false;
    std::string templateFamily;
};

int ProfileRun(const Session& session, const ProfileOptions& options) {
    // A template comes from the family's defaults alone, so this branch returns before the
    // session's profile or output format is looked at.
    if (!options.templateFamily.empty()) {
        const Family* family = FamilyFind(options.templateFamily);
        if (family == nullptr) {
            throw UsageError(fmt::format("--template: unknown family '{}' (one of {})",
                                         options.templateFamily, FamilyNamesText()));
        }
        std::cout << ProfileTextMake(ProfileDefaultGet(*family), ProfileTextStyle::Commented);
        return 0;
    }
    const OutputFormat format = session.FormatGet();
    const Profile profile = session.ProfileGet();
    // The object is dropped at once. The call stands before the first output, so an exception here
    // leaves standard output empty.
    CpuCreate(profile);  // a profile that loads must also set up an object
    if (format == OutputFormat::JsonText) {
        std::cout << JsonText(ProfileJsonMake(profile), 2) << '\n';
    } else if (format == OutputFormat::Csv) {
        // One row a setting: the section, the key and the value as TOML has it.
        Rows rows{{"section", "key", "value"}, {}};
        const Json document = ProfileJsonMake(profile);
        for (const auto& [section, members] : document.items()) {
            // The family and source members are plain strings at the top level; only the sections
            // are objects and give rows.
            if (!members.is_object()) continue;
            for (const auto& [key, value] : members.items()) {
                rows.rows.push_back(
                    {TextCell(section), TextCell(key),
                     TextCell(value.is_string() ? value.get<std::string>() : JsonText(value, -1))});
            }
        }
        DocumentPrint(std::cout, DocumentHeadMake(profile), {{"settings", rows}}, format);
    } else {
        std::cout << ProfileTextMake(profile, ProfileTextStyle::Values);
    }
    return 0;
}

}  // namespace

void ProfileCommandAdd(CLI::App& app, Session& session) {
    auto options = std::make_shared<ProfileOptions>();
    auto* command = app.add_subcommand(
        "profile", "Print the profile in force (--show, the default) or a commented template");
    auto* show = command->add_flag("--show", options->show, "The profile in force, as TOML");
    command
        ->add_option("--template", options->templateFamily,
                     "A commented profile for FAMILY, its built-in default values filled in")
        ->excludes(show);
    command->footer(
        "Examples:\n  kocpu profile --template heron > plant.toml\n  kocpu profile --show "
        "--profile plant.toml --json");
    // The closures share ownership of the options, which must live on after this function returns.
    command->callback([&session, options] {
        session.action = [&session, options] { return ProfileRun(session, *options); };
    });
}
