// Name suggestions, the man page and the completions from the CLI11 definition.
#include "Conventions.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace {

// Levenshtein distance, for the nearest name.
size_t EditDistanceGet(const std::string& from, const std::string& to) {
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (size_t i = 1; i <= from.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

bool OptionIsFlag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

struct OptionText {
    std::string name;                // the long name with --, else the short one with -
    std::vector<std::string> names;  // every name, -- and - included
    std::string value;               // the value's name, empty for a flag
    std::string description;
};

std::vector<OptionText> OptionsGet(const CLI::App& app) {
    std::vector<OptionText> options;
    for (const CLI::Option* option : app.get_options()) {
        OptionText text;
        for (const auto& name : option->get_lnames()) text.names.push_back("--" + name);
        for (const auto& name : option->get_snames()) text.names.push_back("-" + name);
        if (text.names.empty()) continue;
        text.name = text.names.front();
        if (!OptionIsFlag(*option)) {
            text.value = option->get_type_name();
            if (text.value.empty()) text.value = "VALUE";
        }
        text.description = option->get_description();
        options.push_back(std::move(text));
    }
    return options;
}

std::vector<const CLI::Option*> PositionalsGet(const CLI::App& app) {
    std::vector<const CLI::Option*> positionals;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional() && option->get_lnames().empty() &&
            option->get_snames().empty()) {
            positionals.push_back(option);
        }
    }
    return positionals;
}

}  // namespace

std::optional<std::string> NearestGet(const std::string& name,
                                      const std::vector<std::string>& candidates) {
    std::optional<std::string> nearest;
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    for (const auto& candidate : candidates) {
        const size_t distance = EditDistanceGet(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

namespace {

std::string MistakeText(const std::string& what, const std::string& name,
                        const std::vector<std::string>& candidates,
                        const std::string& context = "") {
    std::string text = fmt::format("unknown {} '{}'{}", what, name, context);
    if (name.size() <= 2) return text;  // a single letter is no slip of a longer name
    if (auto nearest = NearestGet(name, candidates)) {
        text += fmt::format("; did you mean '{}'?", *nearest);
    }
    return text;
}

bool NumberLike(const std::string& text) {
    return text.size() > 1 && text[0] == '-' &&
           text.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Checks the options of one level of the command line from argument index i
// up to the first positional (for the tool itself) or to the end.
std::optional<std::string> OptionsCheck(const CLI::App& app, int argc, char** argv, int& i,
                                        bool stopAtPositional, const std::string& context) {
    std::vector<std::string> names;
    for (const auto& option : OptionsGet(app))
        names.insert(names.end(), option.names.begin(), option.names.end());
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            i = argc;
            break;
        }
        if (argument.size() < 2 || argument[0] != '-' || NumberLike(argument)) {
            if (stopAtPositional) return std::nullopt;
            continue;
        }
        const std::string name = argument.substr(0, argument.find('='));
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option == nullptr) return MistakeText("option", name, names, context);
        if (!OptionIsFlag(*option) && name == argument) ++i;  // its value follows
    }
    return std::nullopt;
}

std::string RoffEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // A line that starts with . or ' would be read as a request.
    std::string safe;
    bool lineStart = true;
    for (char c : escaped) {
        if (lineStart && (c == '.' || c == '\'')) safe += "\\&";
        safe += c;
        lineStart = c == '\n';
    }
    return safe;
}

void ManOptionsAppend(std::string& page, const std::vector<OptionText>& options) {
    for (const auto& option : options) {
        page += ".TP\n";
        std::string names;
        for (const auto& name : option.names) {
            if (!names.empty()) names += ", ";
            names += "\\fB" + RoffEscaped(name) + "\\fR";
        }
        page += names;
        if (!option.value.empty()) page += " \\fI" + RoffEscaped(option.value) + "\\fR";
        page += "\n" + RoffEscaped(option.description) + "\n";
    }
}

std::string SingleQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string OptionWords(const CLI::App& app) {
    std::string words;
    for (const auto& option : OptionsGet(app)) {
        for (const auto& name : option.names) words += (words.empty() ? "" : " ") + name;
    }
    return words;
}

std::string BashCompletionMake(CLI::App& app) {
    std::string subcommands, pattern, cases;
    for (const CLI::App* command : app.get_subcommands({})) {
        subcommands += (subcommands.empty() ? "" : " ") + command->get_name();
        pattern += (pattern.empty() ? "" : "|") + command->get_name();
        cases += fmt::format("        {}) words={} ;;\n", command->get_name(),
                             SingleQuoted(OptionWords(*command)));
    }
    return fmt::format(
        "# bash completion for kocpu\n"
        "_kocpu() {{\n"
        "    local cur=${{COMP_WORDS[COMP_CWORD]}} command= word words\n"
        "    for word in \"${{COMP_WORDS[@]:1:COMP_CWORD-1}}\"; do\n"
        "        case $word in {}) command=$word; break ;; esac\n"
        "    done\n"
        "    case $command in\n"
        "{}"
        "        *) words={} ;;\n"
        "    esac\n"
        "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        "}}\n"
        "complete -o default -F _kocpu kocpu\n",
        pattern, cases, SingleQuoted(subcommands + " " + OptionWords(app)));
}

// The name:description entries of the options, one a line, as zsh's
// _describe takes them.
std::string ZshEntries(const CLI::App& app) {
    std::string entries;
    for (const auto& option : OptionsGet(app)) {
        for (const auto& name : option.names) {
            std::string description = option.description;
            std::replace(description.begin(), description.end(), ':', ' ');
            entries += "        " + SingleQuoted(name + ":" + description) + "\n";
        }
    }
    return entries;
}

std::string ZshCompletionMake(CLI::App& app) {
    std::string pattern, cases, subcommands;
    for (const CLI::App* command : app.get_subcommands({})) {
        pattern += (pattern.empty() ? "" : "|") + command->get_name();
        std::string description = command->get_description();
        std::replace(description.begin(), description.end(), ':', ' ');
        subcommands += "        " + SingleQuoted(command->get_name() + ":" + description) + "\n";
        cases += fmt::format("        {})\n            specs=(\n{}            ) ;;\n",
                             command->get_name(), ZshEntries(*command));
    }
    return fmt::format(
        "#compdef kocpu\n"
        "# zsh completion for kocpu\n"
        "_kocpu() {{\n"
        "    local command= word\n"
        "    local -a specs\n"
        "    for word in ${{words[2,CURRENT-1]}}; do\n"
        "        case $word in ({}) command=$word; break ;; esac\n"
        "    done\n"
        "    case $command in\n"
        "{}"
        "        *)\n            specs=(\n{}{}            ) ;;\n"
        "    esac\n"
        "    _describe -t commands kocpu specs && return 0\n"
        "    _files\n"
        "}}\n"
        "_kocpu \"$@\"\n",
        pattern, cases, subcommands, ZshEntries(app));
}

std::string FishLines(const CLI::App& app, const std::string& condition) {
    std::string lines;
    for (const auto& option : OptionsGet(app)) {
        std::string line = "complete -c kocpu -n " + SingleQuoted(condition);
        for (const auto& name : option.names) {
            line += name.rfind("--", 0) == 0 ? " -l " + name.substr(2) : " -s " + name.substr(1);
        }
        if (!option.value.empty()) line += " -r";
        line += " -d " + SingleQuoted(option.description) + "\n";
        lines += line;
    }
    return lines;
}

std::string FishCompletionMake(CLI::App& app) {
    std::string text = "# fish completion for kocpu\n";
    text += FishLines(app, "__fish_use_subcommand");
    for (const CLI::App* command : app.get_subcommands({})) {
        text += "complete -c kocpu -f -n '__fish_use_subcommand' -a " + command->get_name() +
                " -d " + SingleQuoted(command->get_description()) + "\n";
        text += FishLines(*command, "__fish_seen_subcommand_from " + command->get_name());
    }
    return text;
}

}  // namespace

std::optional<std::string> CommandLineMistakeFind(CLI::App& app, int argc, char** argv) {
    int i = 1;
    if (auto mistake = OptionsCheck(app, argc, argv, i, true, "")) return mistake;
    if (i >= argc) return std::nullopt;
    const std::string name = argv[i];
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    CLI::App* command = nullptr;
    for (CLI::App* candidate : app.get_subcommands({})) {
        if (candidate->get_name() == name) command = candidate;
    }
    if (command == nullptr) return MistakeText("subcommand", name, names);
    ++i;
    return OptionsCheck(*command, argc, argv, i, false, " for " + command->get_name());
}

std::string ManPageMake(CLI::App& app, const std::string& version) {
    std::string page = fmt::format(".TH KOCPU 1 \"\" \"kocpu {}\" \"User Commands\"\n", version);
    page += ".SH NAME\nkocpu \\- " + RoffEscaped(app.get_description()) + "\n";
    page +=
        ".SH SYNOPSIS\n.B kocpu\n[\\fIOPTIONS\\fR] \\fISUBCOMMAND\\fR [\\fIOPTIONS\\fR] "
        "[\\fIARGUMENTS\\fR]\n";
    page += ".SH OPTIONS\nThese options are taken before or after the subcommand.\n";
    ManOptionsAppend(page, OptionsGet(app));
    page += ".SH SUBCOMMANDS\n";
    for (const CLI::App* command : app.get_subcommands({})) {
        page += ".SS " + RoffEscaped(command->get_name()) + "\n";
        page += RoffEscaped(command->get_description()) + "\n";
        for (const CLI::Option* positional : PositionalsGet(*command)) {
            page += ".TP\n\\fI" + RoffEscaped(positional->get_name()) + "\\fR\n" +
                    RoffEscaped(positional->get_description()) + "\n";
        }
        ManOptionsAppend(page, OptionsGet(*command));
        if (!command->get_footer().empty()) {
            page += ".PP\n.nf\n" + RoffEscaped(command->get_footer()) + "\n.fi\n";
        }
    }
    page += ".SH NOTES\n.nf\n" + RoffEscaped(app.get_footer()) + "\n.fi\n";
    return page;
}

std::string CompletionMake(CLI::App& app, const std::string& shell) {
    if (shell == "bash") return BashCompletionMake(app);
    if (shell == "zsh") return ZshCompletionMake(app);
    if (shell == "fish") return FishCompletionMake(app);
    return {};
}
