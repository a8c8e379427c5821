// kocpu: the CPU model module at a terminal. Each subcommand stores the
// settings of a profile in a new CPU object and asks it through the exported
// interface, as a host would.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Conventions.h"
#include "OutputStream.h"
#include "Platform.h"
#include "ProfileLoad.h"

namespace {

constexpr const char* Version = KOCPU_VERSION;

// The options every subcommand takes, before or after its name; they are in
// each subcommand's help, the man page and the completions as well.
void GlobalOptionsAdd(CLI::App& app, Session& session) {
    app.add_option("--family", session.familyName,
                   fmt::format("Family whose built-in default profile is used ({}; default "
                               "wren)",
                               FamilyNamesText()))
        ->each([&session](const std::string&) { session.familyGiven = true; })
        ->group("Global options");
    app.add_option("--profile", session.profilePath,
                   "TOML settings profile (see profile --template)")
        ->group("Global options");
    auto* json = app.add_flag("--json", session.json,
                              "JSON output: one object a line for items, else one document")
                     ->group("Global options");
    app.add_flag("--csv", session.csv, "CSV output (RFC 4180)")
        ->excludes(json)
        ->group("Global options");
    app.add_flag("-q,--quiet", session.quiet, "No summary line on standard error")
        ->group("Global options");
    app.add_option("-o,--output", session.outputPath,
                   "Write the results to FILE, created or truncated (- is standard output); "
                   "messages stay on standard error")
        ->type_name("FILE")
        ->group("Global options");
    app.add_option("--color", session.color,
                   "Colour: auto (on a terminal, unless NO_COLOR is set), always or never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->group("Global options");
}

// Messages quote paths, options and profile text as the user gave them:
// control bytes are shown as \xNN, so that none reaches the terminal raw.
int ErrorReport(const std::string& message) {
    std::cerr << "kocpu: " << ControlBytesEscaped(message) << '\n';
    return 2;
}

// Where a command line went wrong: the subcommand it names, else the tool.
const CLI::App* CommandGet(const CLI::App* app) {
    const auto commands = app->get_subcommands();
    return commands.empty() ? app : commands.front();
}

// CLI11's own parse errors in the tool's form: "kocpu: " first, the option or
// argument at fault named, and the help to read.
std::string ParseErrorText(const CLI::App* app, const CLI::Error& error) {
    const CLI::App* command = CommandGet(app);
    const std::string where = command == app ? std::string() : command->get_name() + ": ";
    std::string text = error.what();
    constexpr std::string_view Unconverted = "Could not convert: ";
    constexpr std::string_view Required = " is required";
    if (error.get_name() == "ConversionError" && text.starts_with(Unconverted)) {
        // "Could not convert: --count = x"
        const std::string rest = text.substr(Unconverted.size());
        const size_t equals = rest.find(" = ");
        if (equals != std::string::npos) {
            const std::string option = rest.substr(0, equals), value = rest.substr(equals + 3);
            const CLI::Option* found = command->get_option_no_throw(option);
            const bool flag = found != nullptr && found->get_items_expected_max() == 0;
            text = flag ? fmt::format("{}: a flag takes no value, not '{}'", option, value)
                        : fmt::format("{}: '{}' is not a whole number in range", option, value);
        }
    } else if (text.find("not expected: ") != std::string::npos) {
        // "The following argument was not expected: 3"; the command keeps
        // the arguments in the order given.
        std::vector<std::string> extras = command->remaining();
        if (extras.empty()) extras = app->remaining();
        text = fmt::format("{}unexpected argument{} '{}'", where, extras.size() > 1 ? "s" : "",
                           fmt::join(extras, "' '"));
    } else if (text.ends_with(Required) && !text.starts_with("-")) {
        // A positional argument: CLI11 gives its bare name.
        text = fmt::format("{}the argument {} is required", where,
                           text.substr(0, text.size() - Required.size()));
    } else if (!text.starts_with("-")) {
        text = where + text;
    }
    return fmt::format("kocpu: {} (see kocpu {}--help)\n", ControlBytesEscaped(text),
                       command == app ? std::string() : command->get_name() + " ");
}

// Standard output cannot take what was written. A reader that went away (the
// end of `| head`) ends the tool quietly; any other failure is reported.
int OutputErrorReport(const OutputError& error) {
    if (error.ErrorGet() == EPIPE) return 2;
    return ErrorReport(error.what());
}

int Run(CLI::App& app, Session& session, int argc, char** argv) {
    bool version = false, man = false;
    std::string completion;
    app.add_flag("--version", version, "Print the version and exit");
    app.add_flag("--man", man, "Print the manual page (roff) and exit");
    app.add_option("--completion", completion, "Print the completion script for SHELL and exit")
        ->type_name("SHELL")
        ->check(CLI::IsMember({"bash", "zsh", "fish"}));
    for (auto add : {ConvertCommandAdd, CheckCommandAdd, WhereCommandAdd, DeviceCodeCommandAdd,
                     MapCommandAdd, BlocksCommandAdd, ProtectCommandAdd, DevicesCommandAdd,
                     RadixCommandAdd, ProfileCommandAdd}) {
        add(app, session);
    }
    for (auto* command : app.get_subcommands({})) {
        GlobalOptionsAdd(*command, session);
        command->fallthrough();
    }
    app.failure_message(ParseErrorText);
    if (auto mistake = CommandLineMistakeFind(app, argc, argv)) {
        return ErrorReport(*mistake + " (see kocpu --help)");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        if (version || man || !completion.empty()) {
            // a subcommand is not needed for these
        } else {
            app.exit(error);
            return 2;
        }
    }
    if (!session.outputPath.empty() && session.outputPath != "-") {
        StandardOutputGet().FileOpen(session.outputPath);
    }
    if (session.csv) StandardOutputGet().CsvCellsKeep();
    if (version) {
        std::cout << "kocpu " << Version << '\n';
        return 0;
    }
    if (man) {
        StandardOutputGet().LineEndsKeep();
        std::cout << ManPageMake(app, Version);
        return 0;
    }
    if (!completion.empty()) {
        StandardOutputGet().LineEndsKeep();
        std::cout << CompletionMake(app, completion);
        return 0;
    }
    if (!session.action) {
        std::string names;
        for (const CLI::App* command : app.get_subcommands({})) {
            names += (names.empty() ? "" : ", ") + command->get_name();
        }
        return ErrorReport(
            fmt::format("a subcommand is required: one of {} (see kocpu --help)", names));
    }
    return session.action();
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe shows as EPIPE on the write, so that output is never
    // lost without a word and the tool ends through its own exit path: the
    // write that fails stops the work at once.
    PlatformStart();
    OutputStream& out = StandardOutputGet();
    CLI::App app{
        "convert device designations, check tag lists, map memory areas and check write "
        "protection on a CPU model family"};
    app.require_subcommand(0, 1);
    app.footer(
        "Exit status: 0 when every item succeeded, 1 when some item was refused, 2 for a "
        "usage, profile or output error.\nWithout --profile the built-in default profile of "
        "--family is used; 'kocpu profile --template FAMILY' prints a commented one to start "
        "from.\nColour is off with NO_COLOR set or --color never.");
    Session session;
    GlobalOptionsAdd(app, session);
    int status = 2;
    try {
        std::vector<std::string> arguments = ArgumentsGet(argc, argv);
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        status = Run(app, session, argc, pointers.data());
        std::cout.flush();
        out.Close();
    } catch (const OutputError& error) {
        return OutputErrorReport(error);
    } catch (const ProfileError& error) {
        status = ErrorReport(error.what());
    } catch (const UsageError& error) {
        status = ErrorReport(error.what());
    } catch (const std::exception& error) {
        status = ErrorReport(fmt::format("unexpected error: {}", error.what()));
    } catch (...) {
        status = ErrorReport("unexpected error");
    }
    try {
        out.Close();
    } catch (const OutputError& error) {
        return OutputErrorReport(error);
    }
    return status;
}
