// Name suggestions, the man page and the completions from the CLI11 definition.
#include "Conventions.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string_view>

#include "Families.h"

namespace {

// Levenshtein distance, for the nearest name.
size_t EditDistanceGet(const std::string& from, const std::string& to) {
    // One row of the distance table is enough: before round i, row[j] is the cost of turning the
    // first i - 1 characters of from into the first j of to. It starts as 0, 1, 2 ... because an
    // empty text needs j insertions.
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (size_t i = 1; i <= from.size(); ++i) {
        // Keeps the previous round's value one column to the left, which the inner loop has
        // already overwritten in row by the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
            const size_t above = row[j];
            // The cheapest of dropping a character of from, inserting one of to, or replacing one,
            // which is free when both are equal. Turning chek into check costs 1, a single
            // insertion.
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// CLI11 expects no items at all for a flag. OptionsCheck relies on this to know whether the next
// argument is a value, and OptionsGet to leave the value name empty.
bool OptionIsFlag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

// What an option's value is, for the completions and the man page: one of
// the names a check of its own lists (CLI11's IsMember), a family's name, a
// file, or anything.
enum class ValueKind : uint8_t { Any, Listed, Family, File };

// Options whose values are named outside their own definition: a family is
// checked where the profile is made, and a path is read or written only when
// the command runs.
// clang-format off
constexpr struct {
    // Compared with an option's names as OptionsGet writes them, so the dashes belong to the
    // entry. An option listed here never gets as far as the reading of its type name in
    // ValueKindSet.
    std::string_view name;
    ValueKind kind;
} NamedValueOptions[] = {
    // name        kind
    {"--family",   ValueKind::Family},
    {"--template", ValueKind::Family},
    {"--file",     ValueKind::File},
    {"--profile",  ValueKind::File},
    {"--svg",      ValueKind::File},
    {"--output",   ValueKind::File},
};
// clang-format on

constexpr std::string_view GlobalGroup = "Global options";

// What the man page and the three completion scripts need to know of an option, taken out of CLI11
// once by OptionsGet. An empty value is how the writers recognise a flag, so an option that takes
// a value must have a non-empty one.
struct OptionText {
    std::string name;                // the long name with --, else the short one with -
    std::vector<std::string> names;  // every name, -- and - included
    std::string value;               // the value's name, empty for a flag
    std::string description;
    ValueKind kind = ValueKind::Any;
    std::vector<std::string> values;  // Listed and Family: the values a completion offers
    bool global = false;              // one of the options every subcommand takes
    bool help = false;
};

// The names of a set check as CLI11 describes it in the type name:
// TEXT:{auto,always,never}, or TEXT:value in {comma->,,tab->\t} for a
// transformer; the first braces hold the names.
std::vector<std::string> ListedValuesGet(const std::string& typeName) {
    std::vector<std::string> values;
    // Without a colon the search for the brace starts at npos and finds nothing, and the search
    // for the closing brace then fails too, so a plain TEXT ends in an empty list at the test
    // below.
    const auto open = typeName.find('{', typeName.find(':'));
    const auto close = typeName.find('}', open);
    if (open == std::string::npos || close == std::string::npos) return values;
    const std::string list = typeName.substr(open + 1, close - open - 1);
    // The bound is <= so that the step past the last comma ends the loop: the final entry has no
    // comma, is cut at list.size(), and leaves start one beyond it.
    for (size_t start = 0; start <= list.size();) {
        const auto comma = std::min(list.find(',', start), list.size());
        // a transformer's entry reads name->value: the name is what is typed
        const std::string entry = list.substr(start, comma - start);
        // An empty entry is dropped, which also copes with a transformer whose value is a comma.
        // In comma->,,tab->\t the pieces are comma->, an empty one and tab->\t, giving comma and
        // tab. An entry without an arrow is kept whole, as find then returns npos.
        if (comma > start) values.push_back(entry.substr(0, entry.find("->")));
        start = comma + 1;
    }
    return values;
}

// Settles kind, value name and offered values by the first source that fits: the table of named
// options, then the set listed in the type name, then the type name itself.
// TEXT:{auto,always,never} becomes Listed with the value name auto|always|never, while a plain
// TEXT stays Any and keeps its name.
void ValueKindSet(OptionText& text, const std::string& typeName) {
    for (const auto& named : NamedValueOptions) {
        if (std::find(text.names.begin(), text.names.end(), named.name) == text.names.end()) {
            continue;
        }
        text.kind = named.kind;
        if (named.kind == ValueKind::Family) {
            // The names are read from the family list at each call, so a new family reaches the
            // man page's data and the completions without a change here.
            for (const auto& family : FamiliesGet()) text.values.emplace_back(family.name);
            text.value = "FAMILY";
        } else {
            text.value = "FILE";
        }
        return;
    }
    text.values = ListedValuesGet(typeName);
    if (!text.values.empty()) {
        text.kind = ValueKind::Listed;
        text.value.clear();
        for (const auto& value : text.values) text.value += (text.value.empty() ? "" : "|") + value;
        return;
    }
    // Cuts off what a check has added behind the colon; without a colon the whole name is kept.
    // The fallback on the next line keeps the value name from being empty, which would make the
    // option look like a flag.
    text.value = typeName.substr(0, typeName.find(':'));
    if (text.value.empty()) text.value = "VALUE";
}

// Reads one level only: a subcommand's options come from a call with that subcommand. The order is
// CLI11's own, and the page and the scripts list the options in it.
std::vector<OptionText> OptionsGet(const CLI::App& app) {
    std::vector<OptionText> options;
    for (const CLI::Option* option : app.get_options()) {
        OptionText text;
        // Long names go in before short ones, which makes the front of the list the long name
        // whenever there is one.
        for (const auto& name : option->get_lnames()) text.names.push_back("--" + name);
        for (const auto& name : option->get_snames()) text.names.push_back("-" + name);
        // An option without a dashed name is a positional; PositionalsGet collects those.
        if (text.names.empty()) continue;
        text.name = text.names.front();
        if (!OptionIsFlag(*option)) ValueKindSet(text, option->get_type_name());
        text.description = option->get_description();
        text.global = option->get_group() == GlobalGroup;
        text.help = option == app.get_help_ptr();
        options.push_back(std::move(text));
    }
    return options;
}

std::vector<const CLI::Option*> PositionalsGet(const CLI::App& app) {
    std::vector<const CLI::Option*> positionals;
    for (const CLI::Option* option : app.get_options()) {
        // An option with both a positional and a dashed name is left out here because OptionsGet
        // already lists it.
        if (option->get_positional() && option->get_lnames().empty() &&
            option->get_snames().empty()) {
            positionals.push_back(option);
        }
    }
    return positionals;
}

}  // namespace

// Gives the candidate with the fewest edits, or nothing when all are too far from the name to be a
// likely slip. On a tie the first candidate stays, since a later one has to be strictly nearer.
std::optional<std::string> NearestGet(const std::string& name,
                                      const std::vector<std::string>& candidates) {
    std::optional<std::string> nearest;
    // One more than the edits allowed, as the test below is a strict less-than. A name of 5
    // characters may differ by 2 edits, one of 12 by 4; dashes count towards the length.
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

// Builds the message for an unknown option or subcommand, with a suggestion if NearestGet finds
// one. For --cout with the candidate --count and the context of check it reads: unknown option
// '--cout' for check; did you mean '--count'?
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

// Tells a negative decimal number from an option, so that -16 is taken as an argument. A lone dash
// is not a number, and neither is -0x10, because of its x.
bool NumberLike(const std::string& text) {
    return text.size() > 1 && text[0] == '-' &&
           text.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Checks the options of one level of the command line from argument index i
// up to the first positional (for the tool itself) or to the end.
std::optional<std::string> OptionsCheck(const CLI::App& app, int argc, char** argv, int& i,
                                        bool stopAtPositional, const std::string& context) {
    // Collected for the suggestion only; whether an option exists is asked of CLI11 below.
    std::vector<std::string> names;
    for (const auto& option : OptionsGet(app))
        names.insert(names.end(), option.names.begin(), option.names.end());
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        // Everything after a bare -- is an argument, so there is nothing left to check. Moving i
        // to the end also tells CommandLineMistakeFind to look for no subcommand.
        if (argument == "--") {
            i = argc;
            break;
        }
        // A lone dash falls under the size test and counts as an argument, as it stands for
        // standard input in the tag lists.
        if (argument.size() < 2 || argument[0] != '-' || NumberLike(argument)) {
            // Leaves i on the positional, where the caller reads the subcommand's name.
            if (stopAtPositional) return std::nullopt;
            continue;
        }
        // Drops a value attached with an equals sign: --count=8 is looked up as --count. Without a
        // sign find returns npos and the whole argument is the name.
        const std::string name = argument.substr(0, argument.find('='));
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option == nullptr) return MistakeText("option", name, names, context);
        // With --count 8 the 8 is stepped over here, so a value that begins with a dash is not
        // taken for an option. With --count=8 the name is shorter than the argument and nothing is
        // skipped.
        if (!OptionIsFlag(*option) && name == argument) ++i;  // its value follows
    }
    return std::nullopt;
}

// Makes plain text fit for a roff page, in two passes. The first escapes backslashes and dashes,
// the second guards line starts, so its own \& is not escaped again. Text that already holds roff
// requests or font changes must not come through here.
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
    // True at first because a caller may put the text at the start of a line, as ManPageMake does
    // with descriptions; in the middle of a line the added \& has no width and does no harm.
    bool lineStart = true;
    for (char c : escaped) {
        if (lineStart && (c == '.' || c == '\'')) safe += "\\&";
        safe += c;
        lineStart = c == '\n';
    }
    return safe;
}

// Writes each option as a .TP entry, in which roff takes the next line as the tag and what follows
// as the indented body. All names and the value must therefore stay on one line, with the
// description on the line after.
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

// The names of options as a sentence: \fB--family\fR, \fB--profile\fR, ...
std::string ManNamesText(const std::vector<OptionText>& options) {
    // Takes every name of every option, short ones too, into one flat list; ManPageMake uses it to
    // point from each command to the global options.
    std::string text;
    for (const auto& option : options) {
        for (const auto& name : option.names) {
            if (!text.empty()) text += ", ";
            text += "\\fB" + RoffEscaped(name) + "\\fR";
        }
    }
    return text;
}

// The parts of the page that no option definition holds: how tag lists are
// read, every field of the output, profiles, the exit status and the
// environment. Written in roff; the commands and options come from the
// definitions.
constexpr std::string_view ManDescription = R"(.SH DESCRIPTION
\fBkocpu\fR asks a CPU model object the questions a host program asks it: what
address, type word and number a device designation such as D100, K4M0 or
ER1\eR100 converts to, which device points and memory area hold a byte
address, where each memory area lies, whether a write to an address range is
protected, and how digit text converts to a number.
Each run makes one object of a model family, stores the settings of a profile
in it, and asks it through the module's exported interface.
.PP
The per\-item commands \fBconvert\fR, \fBcheck\fR and \fBwhere\fR take any
number of items, from the command line, standard input or tag list files, and
write one result for each item as soon as it is known: an aligned table, CSV
or JSON Lines.
The other commands write one document.
)";

// Already roff, like the other fixed sections, so ManPageMake appends it without RoffEscaped. The
// text starts right behind the parenthesis because .SH counts as a request only at the start of a
// line.
constexpr std::string_view ManTagLists = R"(.SH TAG LISTS
The items of \fBconvert\fR, \fBcheck\fR and \fBwhere\fR come from the command
line, in order, then from each \fB\-\-file\fR in order.
An argument \fB\-\fR reads standard input in its place, and so does
\fB\-\-file \-\fR; with no item and no \fB\-\-file\fR, standard input is read.
Lists are read a line at a time, so memory stays flat at any size.
.SS Plain lists
One item a line.
Everything from a \fB#\fR on is a comment; blanks, tabs and a carriage return
around the item are dropped, and lines left empty are skipped.
.SS CSV lists
With \fB\-\-column\fR the list is CSV (RFC 4180: a quoted field may hold the
delimiter, doubled quotes and line breaks) and the item is one of its columns:
\fB\-\-column device\fR names it by the header row (matched without regard to
case), \fB\-\-column 2\fR by its number from 1, the first row then being an
item unless \fB\-\-header\fR says it is a header.
Every file's header is read and the column found again.
\fB\-\-delimiter\fR takes comma, semicolon or tab; without it the delimiter is
found from the header line.
Blank records and records whose first field starts with \fB#\fR are skipped.
The other columns pass through to the output: in CSV after the tool's own
columns, in JSON in the member \fBcolumns\fR, named by the header, or
column2, column3 ... without one.
.SS Byte-order mark
A UTF\-8 byte\-order mark at the start of a file or of standard input is
dropped, in plain lists and before a CSV header.
)";

// The field names are written by hand and derived from nothing: a column added to or renamed in a
// command, such as those listed in CheckItems, needs the same change here.
constexpr std::string_view ManOutput = R"(.SH OUTPUT
The table is for people: aligned columns, \fB\-\fR where there is no value,
long texts shortened, control bytes escaped, and on a terminal (see
\fB\-\-color\fR) accepted items green, refused items red and the characters at
fault marked.
\fB\-\-csv\fR writes RFC 4180 with a header row and an empty cell where there
is no value.
\fB\-\-json\fR writes one JSON object a line for the per\-item commands and
one document for the others; a member without a value is left out, and no key
appears twice.
Where a text is not UTF\-8, JSON carries it with U+FFFD in place of the bad
bytes, a member \fINAME\fB_utf8\fR: false and the bytes in hex in
\fINAME\fB_hex\fR.
A summary line (items, accepted, refused; for \fBprotect\fR the range's
answer and the parts not checked) goes to standard error unless
\fB\-\-quiet\fR.
.SS Fields of convert and check
.TP
.B designation
The item as given.
.TP
.B result
The module's result code: a number in JSON, \fBok\fR or 0x... in the table
and CSV.
.TP
.B address
convert: the byte address the designation converts to.
.TP
.B type
The device type word; \fBunit\fR and \fBform\fR decode it.
.TP
.B unit
bit or word.
.TP
.B form
plain, a digit form Kn (K4M0) or a bit of a word .b (D100.F).
.TP
.B number
The device number.
.TP
.B available
convert \fB\-\-count\fR: on a refusal for points, how many still fit.
.TP
.B name\fR, \fBnumber\fR, \fBradix
check: the normalised device name, its number, and the radix its numbers
are written in (10 or 16).
.TP
.B message
Why the item was refused, in a sentence; the table adds the suggestion and
shows warnings here as \fBwarning:\fR ...
.TP
.B result_hex\fR, \fBresult_name
JSON: the result in seven hex digits and its name (ResultSuccess,
ResultDeviceNameError, ...).
.TP
.B reason\fR, \fBreason_name
The diagnosis's reason: its number (JSON) and name (CSV and JSON).
.TP
.B position\fR, \fBlength
CSV and JSON: the bytes at fault, from 0.
.TP
.B suggestion
CSV and JSON: the nearest designation the object takes.
.TP
.B warning
CSV and JSON: what the module accepted but a person would want to see,
several joined by "; "; \fB\-\-strict\fR refuses such items.
.TP
.B line
CSV and JSON: the item's line in its file or standard input; none for an
item of the command line.
.TP
.B file
JSON: the list file the item came from; none for standard input.
.TP
.B columns
JSON: the other columns of a CSV list, by name.
.SS Fields of where
.TP
.B text
CSV and JSON: the address as given.
.TP
.B address
The byte address: a number in JSON, left out where the text is no address
(the table then shows the text).
.TP
.B result
0 when a device point or a memory area holds the address; the lookup's
result code, or 0x1802001 where nothing holds it or the text is no address.
.TP
.B designation\fR, \fBnumber\fR, \fBpoints\fR, \fBbyte
The first device point stored at the address, its number, how many points the
byte holds, and for a word device whether it is the low or the high byte;
other devices sharing the byte are named in \fBmessage\fR.
.TP
.B area\fR, \fBarea_start\fR, \fBarea_offset
The smallest memory area holding the address, its start and the offset in it.
.TP
.B message\fR, \fBwarning\fR, \fBresult_hex\fR, \fBresult_name\fR, \fBline\fR, \fBfile
As for convert.
.SS Documents
\fBmap\fR, \fBblocks\fR, \fBprotect\fR, \fBdevices\fR, \fBradix\fR and
\fBprofile\fR write tables one after another; in CSV each with its header (and
a first column naming its section where there are several); in JSON one
document with \fBfamily\fR, \fBprofile\fR and an array of objects for each
table, keyed as the columns.
\fBprotect\fR adds \fBfirst\fR, \fBlast\fR and \fBanswer\fR (write protected,
not protected or not checked), and has a row for each part of the range and
each check that compares it (\fBfirst\fR, \fBlast\fR, \fBcheck\fR,
\fBresult\fR, \fBanswer\fR, \fBmessage\fR).
\fBradix\fR has \fBtext\fR, \fBradix\fR, \fBresult\fR, \fBvalue\fR,
\fBmessage\fR and \fBwarning\fR.
\fBmap\fR and \fBblocks\fR add a \fBnote\fR where the object lays out memory
that no designation of the CPU reaches.
)";

// Fixed text again, so the section names and the rules for bad keys have to be kept in step with
// the profile reader by hand.
constexpr std::string_view ManProfiles = R"(.SH PROFILES
A profile is a TOML file naming the family (\fBfamily = "heron"\fR) and the
settings in words, in the sections [cpu], [parameters], [points],
[system_data_1], [system_data_2], [system_data_3], [system_data_6], [plover]
and [blocks].
The tool builds the byte records from it and stores them in the order the
settings depend on each other.
Without \fB\-\-profile\fR the built\-in default profile of \fB\-\-family\fR
is used.
\fBkocpu profile \-\-template\fR \fIFAMILY\fR prints every key of a family
with its meaning and the value it takes when left out; \fBkocpu profile\fR
prints the profile in force.
An unknown key, a value of the wrong type or too wide for its field, a key of
another family, or a file that cannot be read stops the tool with the file,
line and key named.
)";

// Scripts depend on these three values, so a change to what a run returns has to be carried over
// here.
constexpr std::string_view ManExitStatus = R"(.SH EXIT STATUS
.TP
.B 0
Every item was accepted; protect: every part of the range was checked and
none is protected.
.TP
.B 1
Some item was refused; protect: a part of the range is protected, or could
not be checked (no check of the CPU compares it, or the check answered that
the CPU does not support it).
.TP
.B 2
A usage error, a profile that cannot be used, or input or output that could
not be read or written.
Every message on standard error starts with \fBkocpu:\fR.
)";

constexpr std::string_view ManEnvironment = R"(.SH ENVIRONMENT
.TP
.B NO_COLOR
Set and not empty: no colour, as with \fB\-\-color never\fR, unless
\fB\-\-color always\fR is given.
)";

// The .nf and .fi pair keeps each command on its own line instead of filling them into a
// paragraph. A backslash to be shown is written \e, so the first example prints ER1\R100.
constexpr std::string_view ManExamples = R"(.SH EXAMPLES
.nf
kocpu convert D100 K4M0 'ER1\eR100'
kocpu convert \-\-file tags.txt \-\-json
kocpu convert \-\-file export.csv \-\-column device \-\-csv
printf 'D100\enX1F\en' | kocpu \-\-family heron check \-\-json
kocpu where 0x88C8
kocpu protect 0 0xFFFFFF
kocpu profile \-\-template heron > plant.toml
kocpu \-\-profile plant.toml map \-\-svg cassette.svg
kocpu \-\-completion bash > /etc/bash_completion.d/kocpu
.fi
)";

// Quotes a text for the shell scripts. Nothing can be escaped inside single quotes in bash or zsh,
// so a quote in the text closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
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

// The separator goes in only once there is text, so empty words at the front leave no separator
// behind.
std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

// All names of one level separated by blanks, the form in which compgen -W splits its word list.
std::string OptionWords(const CLI::App& app) {
    std::vector<std::string> words;
    for (const auto& option : OptionsGet(app)) {
        words.insert(words.end(), option.names.begin(), option.names.end());
    }
    return Joined(words, " ");
}

// One level of the command line: the tool itself (no name) or a subcommand.
std::vector<std::pair<std::string, const CLI::App*>> LevelsGet(const CLI::App& app) {
    std::vector<std::pair<std::string, const CLI::App*>> levels{{"", &app}};
    // The empty filter matters: with it CLI11 returns every subcommand defined, while the call
    // without an argument returns only those parsed on the command line.
    for (const CLI::App* command : app.get_subcommands({})) {
        levels.emplace_back(command->get_name(), command);
    }
    return levels;
}

// The bash words that complete an option's value.
std::string BashValueAction(const OptionText& option) {
    switch (option.kind) {
        case ValueKind::File:
            // one name a line, so that a name with a blank stays one word
            return "compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- "
                   "\"$cur\")";
        case ValueKind::Listed:
        case ValueKind::Family:
            // compgen keeps the words that start with what has been typed; the quotes make the
            // whole list one argument to -W.
            return "COMPREPLY=($(compgen -W " + SingleQuoted(Joined(option.values, " ")) +
                   " -- \"$cur\"))";
        case ValueKind::Any:
            break;
    }
    // No words are offered for a free value. As the function is registered with -o default, bash
    // then falls back to its own file name completion.
    return "COMPREPLY=()";
}

// The value cases: command:option patterns grouped by what completes them,
// in the order first met.
std::string BashValueCases(const CLI::App& app) {
    // A vector and not a map, to keep the order first met. Options completed in the same way share
    // one case, which keeps the script short.
    std::vector<std::pair<std::string, std::vector<std::string>>> actions;
    for (const auto& [name, level] : LevelsGet(app)) {
        for (const auto& option : OptionsGet(*level)) {
            // A flag takes no value, so the word after it must fall through to the script's list
            // of commands and options.
            if (option.value.empty()) continue;
            const std::string action = BashValueAction(option);
            auto found = std::find_if(actions.begin(), actions.end(), [&action](const auto& entry) {
                return entry.first == action;
            });
            // The iterator is taken again from insert because growing the vector may move its
            // entries.
            if (found == actions.end()) found = actions.insert(actions.end(), {action, {}});
            // The tool itself has an empty name, so its patterns begin with the colon and match
            // while no command has been typed. The option of check gives check:--access-mode,
            // tested against $command:$prev.
            for (const auto& optionName : option.names)
                found->second.push_back(name + ":" + optionName);
        }
    }
    std::string cases;
    for (const auto& [action, patterns] : actions) {
        // The return in the script leaves the function before its last line, which would replace
        // the value's words with option names.
        cases += fmt::format("        {}) {}; return ;;\n", Joined(patterns, "|"), action);
    }
    return cases;
}

// Builds the script from two case blocks: the first completes the value of the option just before
// the cursor, the second picks the words for the command found so far, or the commands and the
// tool's own options when there is none.
std::string BashCompletionMake(CLI::App& app) {
    std::vector<std::string> names;
    std::string cases;
    for (const CLI::App* command : app.get_subcommands({})) {
        names.push_back(command->get_name());
        cases += fmt::format("        {}) words={} ;;\n", command->get_name(),
                             SingleQuoted(OptionWords(*command)));
    }
    // Doubled braces come out of fmt as single ones, while the inserted texts are not read again
    // and may hold braces freely. For --color=al bash sees the words --color, = and al, so prev is
    // first the sign and is then moved back to --color; with the cursor right behind the sign, cur
    // is emptied instead.
    return fmt::format(
        "# bash completion for kocpu\n"
        "_kocpu() {{\n"
        "    local cur=${{COMP_WORDS[COMP_CWORD]}} prev= command= word words\n"
        "    (( COMP_CWORD > 0 )) && prev=${{COMP_WORDS[COMP_CWORD-1]}}\n"
        "    # --option=value: bash makes the = a word of its own\n"
        "    if [[ $cur == = ]]; then\n"
        "        cur=\n"
        "    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then\n"
        "        prev=${{COMP_WORDS[COMP_CWORD-2]}}\n"
        "    fi\n"
        "    for word in \"${{COMP_WORDS[@]:1:COMP_CWORD-1}}\"; do\n"
        "        case $word in {}) command=$word; break ;; esac\n"
        "    done\n"
        "    case $command:$prev in\n"
        "{}"
        "    esac\n"
        "    case $command in\n"
        "{}"
        "        *) words={} ;;\n"
        "    esac\n"
        "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        "}}\n"
        "complete -o default -F _kocpu kocpu\n",
        Joined(names, "|"), BashValueCases(app), cases,
        SingleQuoted(Joined(names, " ") + " " + OptionWords(app)));
}

// A text inside a zsh _arguments description: no brackets or colons.
std::string ZshDescription(std::string text) {
    // Works on its own copy. A closing bracket would end the description and a colon would start
    // the next part of the entry, so they become a parenthesis and a blank.
    for (char& c : text) {
        if (c == '[') c = '(';
        if (c == ']') c = ')';
        if (c == ':') c = ' ';
    }
    return text;
}

// The _arguments entries of one level, one a line.
std::string ZshArgumentEntries(const CLI::App& app) {
    std::string entries;
    for (const auto& option : OptionsGet(app)) {
        for (const auto& name : option.names) {
            // The star lets zsh offer an option again after it has been used once.
            std::string entry = "*" + name;
            // With the sign zsh takes the value either after = or as the next word; short names go
            // without it.
            if (!option.value.empty() && name.starts_with("--")) entry += "=";
            entry += "[" + ZshDescription(option.description) + "]";
            if (!option.value.empty()) {
                // A single blank as the action means that a value is required but none can be
                // suggested. For --access-mode the value list replaces it and the entry ends in
                // :word|any:(word any).
                std::string action = " ";
                if (option.kind == ValueKind::File) action = "_files";
                if (!option.values.empty()) action = "(" + Joined(option.values, " ") + ")";
                entry += ":" + ZshDescription(option.value) + ":" + action;
            }
            // Each entry ends in a continued line, so whatever the templates put after the entries
            // must carry on the same _arguments command.
            entries += "        " + SingleQuoted(entry) + " \\\n";
        }
    }
    return entries;
}

std::string ZshCompletionMake(CLI::App& app) {
    std::string commands, cases;
    for (const CLI::App* command : app.get_subcommands({})) {
        // _describe splits each line at the colon into name and description, which is why
        // ZshDescription has to clear colons from the text.
        commands +=
            "        " +
            SingleQuoted(command->get_name() + ":" + ZshDescription(command->get_description())) +
            "\n";
        // A command that takes items gets a rest entry that allows any number of them and suggests
        // nothing; the other commands get no such entry.
        const bool positionals = !PositionalsGet(*command).empty();
        cases += fmt::format("            {}) _arguments \\\n{}{}                && ret=0 ;;\n",
                             command->get_name(), ZshArgumentEntries(*command),
                             positionals ? "        '*: : ' \\\n" : "");
    }
    // The outer _arguments finds the command and sets the state; the argument state then picks
    // that command's own entries by $line[1]. Braces of the script are doubled here for fmt.
    return fmt::format(
        "#compdef kocpu\n"
        "# zsh completion for kocpu\n"
        "_kocpu() {{\n"
        "    local curcontext=$curcontext state line ret=1\n"
        "    typeset -A opt_args\n"
        "    local -a commands\n"
        "    commands=(\n{}    )\n"
        "    _arguments -C \\\n{}"
        "        '1: :->command' \\\n"
        "        '*:: :->argument' && ret=0\n"
        "    case $state in\n"
        "        command) _describe -t commands 'kocpu command' commands && ret=0 ;;\n"
        "        argument)\n"
        "            case $line[1] in\n"
        "{}"
        "            esac ;;\n"
        "    esac\n"
        "    return ret\n"
        "}}\n"
        "_kocpu \"$@\"\n",
        commands, ZshArgumentEntries(app), cases);
}

// Writes one complete line for each option, valid only while the fish condition holds. All names
// of an option share the line, so they appear with a single description.
std::string FishLines(const CLI::App& app, const std::string& condition) {
    std::string lines;
    for (const auto& option : OptionsGet(app)) {
        std::string line = "complete -c kocpu -n " + SingleQuoted(condition);
        for (const auto& name : option.names) {
            // fish wants names without dashes: --count turns into -l count, and a single-dash name
            // loses its one dash and goes behind -s.
            line += name.rfind("--", 0) == 0 ? " -l " + name.substr(2) : " -s " + name.substr(1);
        }
        if (!option.value.empty()) {
            // -r says that a value must follow. -F then asks for file names, while -f shuts them
            // out, so that a listed or family value shows only its own words.
            line += " -r";
            if (option.kind == ValueKind::File) {
                line += " -F";
            } else {
                line += " -f";
                if (!option.values.empty())
                    line += " -a " + SingleQuoted(Joined(option.values, " "));
            }
        }
        line += " -d " + SingleQuoted(option.description) + "\n";
        lines += line;
    }
    return lines;
}

// The tool's options and the command names are offered until a subcommand is present; from then on
// the lines of that subcommand apply.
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

// Looks for the first unknown option or subcommand so that it can be reported with a suggestion.
// No result means only that the names are known: missing or bad values are not judged here.
std::optional<std::string> CommandLineMistakeFind(CLI::App& app, int argc, char** argv) {
    int i = 1;
    // Passes over the tool's own options and their values, and leaves i on the subcommand or at
    // argc.
    if (auto mistake = OptionsCheck(app, argc, argv, i, true, "")) return mistake;
    // No subcommand was given, as with --man alone, and that is no misspelling.
    if (i >= argc) return std::nullopt;
    const std::string name = argv[i];
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    CLI::App* command = nullptr;
    for (CLI::App* candidate : app.get_subcommands({})) {
        // The name must match exactly, case included; a near miss goes to MistakeText.
        if (candidate->get_name() == name) command = candidate;
    }
    if (command == nullptr) return MistakeText("subcommand", name, names);
    // Steps past the subcommand's name; from here arguments and options may be mixed, so the
    // second check runs to the end and does not stop at a positional.
    ++i;
    return OptionsCheck(*command, argc, argv, i, false, " for " + command->get_name());
}

// Puts the page together from the CLI11 definitions and the fixed sections. What comes from a
// definition goes through RoffEscaped, and the markup around it is written here already escaped.
std::string ManPageMake(CLI::App& app, const std::string& version) {
    std::string page = fmt::format(".TH KOCPU 1 \"\" \"kocpu {}\" \"User Commands\"\n", version);
    page += ".SH NAME\nkocpu \\- " + RoffEscaped(app.get_description()) + "\n";
    page +=
        ".SH SYNOPSIS\n.B kocpu\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIOPTIONS\\fR] "
        "[\\fIARGUMENTS\\fR]\n.br\n.B kocpu\n\\fB\\-\\-man\\fR | \\fB\\-\\-completion\\fR "
        "\\fISHELL\\fR | \\fB\\-\\-version\\fR\n";
    page += ManDescription;
    // Kept for the closing line of each command, which names these options instead of describing
    // them again. Help is added by its own test, so it is covered whatever group it is in.
    std::vector<OptionText> globals;
    for (auto& option : OptionsGet(app)) {
        if (option.global || option.help) globals.push_back(option);
    }
    page += ".SH OPTIONS\nThe global options are taken before or after the command.\n";
    // The full list and not globals, so that options only the tool itself takes are described too.
    ManOptionsAppend(page, OptionsGet(app));
    page += ".SH COMMANDS\n";
    for (const CLI::App* command : app.get_subcommands({})) {
        page += ".SS " + RoffEscaped(command->get_name()) + "\n";
        page += RoffEscaped(command->get_description()) + "\n";
        for (const CLI::Option* positional : PositionalsGet(*command)) {
            page += ".TP\n\\fI" + RoffEscaped(positional->get_name()) + "\\fR\n" +
                    RoffEscaped(positional->get_description()) + "\n";
        }
        std::vector<OptionText> own;
        for (auto& option : OptionsGet(*command)) {
            // Moving is fine, as the vector from OptionsGet exists only for this loop. Without the
            // filter every command would repeat the global options.
            if (!option.global && !option.help) own.push_back(std::move(option));
        }
        ManOptionsAppend(page, own);
        page += ".PP\nAlso " + ManNamesText(globals) + " (see \\fBOPTIONS\\fR).\n";
        // The footer holds examples with line breaks of their own, which .nf preserves; an empty
        // footer would leave an empty block.
        if (!command->get_footer().empty()) {
            page += ".PP\n.nf\n" + RoffEscaped(command->get_footer()) + "\n.fi\n";
        }
    }
    // These already hold roff and go in as they are. Each one ends with a line break, so the .SH
    // of the next stands at the start of a line.
    page += ManTagLists;
    page += ManOutput;
    page += ManProfiles;
    page += ManExitStatus;
    page += ManEnvironment;
    page += ManExamples;
    return page;
}

// The name must match exactly; another shell gives an empty text and no error, so the caller has
// to deal with that case.
std::string CompletionMake(CLI::App& app, const std::string& shell) {
    if (shell == "bash") return BashCompletionMake(app);
    if (shell == "zsh") return ZshCompletionMake(app);
    if (shell == "fish") return FishCompletionMake(app);
    return {};
}
