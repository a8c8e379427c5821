// The profile loader. Nothing is truncated or guessed: a key the table does
// not know, a value of the wrong type, a value wider than its byte field or a
// key of another family stops the load with the file, line and key named.
#include "ProfileLoad.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Platform.h"

std::string ControlBytesEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char Digits[] = "0123456789ABCDEF";
            escaped += "\\x";
            escaped += Digits[byte >> 4];
            escaped += Digits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

namespace {

// Every refusal goes out through here: the message quotes keys, values and
// paths from the user, which may hold control bytes.
[[noreturn]] void Refuse(const std::string& message) {
    throw ProfileError(ControlBytesEscaped(message));
}

// Turns TOML text into a Profile or throws ProfileError at the first problem. Files and built-in
// defaults both pass through ProfileParse, which settles the family first and then treats the
// other top-level entries as sections. KeyRead matches each entry to its table row, checks family
// and type, and stores the value at the row's index. Keys not mentioned stay unmarked, which
// leaves their fallback to ProfileNumberGet. The source label travels along so that messages can
// name the place.
std::string Where(const std::string& source, const toml::node& node) {
    return fmt::format("{}:{}", source, node.source().begin.line);
}

[[noreturn]] void Fail(const std::string& source, const toml::node& node, std::string_view key,
                       std::string_view what) {
    Refuse(fmt::format("{}: key '{}': {}", Where(source, node), key, what));
}

// One pass over the text before the parser sees it: strings and comments are
// stepped over, so that only the dots between key parts and the brackets and
// braces of the document itself count. A float value's dot counts as a key
// part too, which a limit well above two parts allows for. The count must
// never fall below the parser's depth, so it is only dropped where the parser
// is certain to have stopped: at the end of a table header's line, and where
// a line inside an array (not an inline table) goes on with something other
// than a comma or a closing bracket after a whole value.
class LimitScan {
public:
    LimitScan(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    void Run() {
        if (text_.size() > ProfileLimits::Bytes) {
            Refuse(fmt::format("{}: larger than a profile may be (at most {} bytes)", source_,
                               ProfileLimits::Bytes));
        }
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == ' ' || c == '\t' || c == '\r') continue;
            if (c == '\n') {
                LineEnd();
                continue;
            }
            const bool first = lineStart_;
            lineStart_ = false;
            if (first && depth_ > 0 && opened_[depth_ - 1] == '[' && !valueExpected_ && c != ',' &&
                c != ']' && c != '#') {
                // An element of an array with no comma before it: the parser
                // stops here with its own message.
                return;
            }
            switch (c) {
                case '#':
                    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
                    break;
                case '"':
                case '\'':
                    StringSkip(c);
                    valueExpected_ = false;
                    break;
                case '[':
                case '{':
                    // A bracket that opens a line outside any value is a table
                    // header, which ends with its line.
                    if (depth_ == 0 && first && c == '[') header_ = true;
                    if (depth_ == ProfileLimits::Nesting) {
                        Refuse(fmt::format("{}:{}: arrays and tables nested more than {} deep",
                                           source_, line_, ProfileLimits::Nesting));
                    }
                    opened_[depth_++] = c;
                    parts_ = 1;
                    valueExpected_ = true;
                    break;
                case ']':
                case '}':
                    if (depth_ > 0) --depth_;
                    parts_ = 1;
                    valueExpected_ = false;
                    break;
                case '=':
                case ',':
                    parts_ = 1;
                    valueExpected_ = true;
                    break;
                case '.':
                    if (++parts_ > ProfileLimits::KeyParts) {
                        Refuse(fmt::format("{}:{}: a dotted key of more than {} parts", source_,
                                           line_, ProfileLimits::KeyParts));
                    }
                    break;
                default:
                    valueExpected_ = false;
                    break;
            }
        }
    }

private:
    void LineEnd() {
        ++line_;
        parts_ = 1;
        lineStart_ = true;
        if (header_) {
            depth_ = 0;
            header_ = false;
        }
    }

    // Steps over a string whose opening quote has been read: basic ("),
    // literal ('), or either in its multi-line form of three quotes. A
    // one-line string ends at its line, closed or not.
    void StringSkip(char quote) {
        if (text_.substr(at_, 2) == (quote == '"' ? "\"\"" : "''")) {
            at_ += 2;
            const std::string_view close = quote == '"' ? "\"\"\"" : "'''";
            while (at_ < text_.size()) {
                const char c = text_[at_];
                if (c == '\n') ++line_;
                if (c == '\\' && quote == '"') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++line_;
                    at_ += 2;
                    continue;
                }
                if (text_.substr(at_, 3) == close) {
                    at_ += 3;
                    return;
                }
                ++at_;
            }
            return;
        }
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') return;
            ++at_;
            if (c == quote) return;
            if (c == '\\' && quote == '"' && at_ < text_.size() && text_[at_] != '\n') ++at_;
        }
    }

    std::string_view text_;
    const std::string& source_;
    size_t at_ = 0;
    size_t line_ = 1;
    size_t depth_ = 0;           // open brackets and braces
    size_t parts_ = 1;           // parts of the key being read
    bool lineStart_ = true;      // nothing but blanks yet on this line
    bool valueExpected_ = true;  // after an opening bracket, a comma or =
    bool header_ = false;        // the open bracket at depth 0 began a table header
    std::array<char, ProfileLimits::Nesting> opened_{};  // [ or { at each depth
};

std::string_view TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a floating-point number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::table:
            return "a table";
        default:
            return "a date or time";
    }
}

int64_t IntegerGet(const std::string& source, const toml::node& node, std::string_view key) {
    const auto* integer = node.as_integer();
    if (integer == nullptr) {
        Fail(source, node, key, fmt::format("expected an integer, found {}", TypeName(node)));
    }
    return integer->get();
}

uint32_t IntegerRead(const std::string& source, const toml::node& node, std::string_view key,
                     uint32_t width) {
    const int64_t value = IntegerGet(source, node, key);
    // Width 1 gives 255 and width 4 gives 4294967295. The 64-bit operand matters: shifting a
    // 32-bit 1 by 32 is undefined.
    const uint64_t limit = (uint64_t{1} << (8 * width)) - 1;
    if (value < 0 || static_cast<uint64_t>(value) > limit) {
        Fail(source, node, key,
             fmt::format("value {} does not fit its {}-byte field (0 to {})", value, width, limit));
    }
    return static_cast<uint32_t>(value);
}

void BlockListRead(const std::string& source, const toml::node& node, std::string_view key,
                   ProfileValue& value) {
    const auto* array = node.as_array();
    if (array == nullptr) {
        Fail(source, node, key,
             fmt::format("expected an array of block numbers, found {}", TypeName(node)));
    }
    for (const auto& element : *array) {
        const int64_t block = IntegerGet(source, element, key);
        // A bad block is reported at its own line, which in a multi-line array differs from the
        // key's.
        if (block < 0 || block >= BlockMapBlocks) {
            Fail(source, element, key,
                 fmt::format("block {} is outside the block map (0 to {})", block,
                             BlockMapBlocks - 1));
        }
        // Order and repeats are kept: [3, 3] stores two entries.
        value.blocks.push_back(static_cast<uint32_t>(block));
    }
}

void KeyRead(const std::string& source, const toml::node& node, const Family& family,
             std::string_view section, std::string_view name, Profile& profile) {
    const std::string key = fmt::format("{}.{}", section, name);
    const int index = ProfileKeyFind(section, name);
    if (index < 0) Fail(source, node, key, "unknown key");
    const ProfileKey& row = ProfileKeysGet()[index];
    if ((row.families & family.bit) == 0) {
        Fail(source, node, key, fmt::format("not a setting of the {} family", family.name));
    }
    ProfileValue& value = profile.values[index];
    // Marks even an explicit 0 as given, so points.r = 0 does not fall back to the file register
    // size. If the read below throws, the half-filled profile is discarded.
    value.given = true;
    switch (row.kind) {
        case KeyKind::Integer:
            value.number = IntegerRead(source, node, key, row.width);
            break;
        case KeyKind::Flag:
            if (!node.is_boolean()) {
                Fail(source, node, key,
                     fmt::format("expected true or false, found {}", TypeName(node)));
            }
            // Stored as 0 or 1, not as the row's mask.
            value.number = node.as_boolean()->get() ? 1 : 0;
            break;
        case KeyKind::BlockList:
            BlockListRead(source, node, key, value);
            break;
    }
}

const Family& FamilyRead(const std::string& source, const toml::table& root) {
    const toml::node* node = root.get("family");
    if (node == nullptr) {
        Refuse(fmt::format("{}: key 'family': missing (one of {})", source, FamilyNamesText()));
    }
    const auto* name = node->as_string();
    if (name == nullptr) {
        Fail(source, *node, "family", fmt::format("expected a string, found {}", TypeName(*node)));
    }
    const Family* family = FamilyFind(name->get());
    if (family == nullptr) {
        Fail(source, *node, "family",
             fmt::format("unknown family '{}' (one of {})", name->get(), FamilyNamesText()));
    }
    return *family;
}

bool SectionKnown(std::string_view section) {
    for (const ProfileKey& row : ProfileKeysGet()) {
        if (row.section == section) return true;
    }
    return false;
}

void SectionRead(const std::string& source, const toml::node& node, std::string_view section,
                 const Family& family, Profile& profile) {
    const auto* table = node.as_table();
    if (table == nullptr) {
        if (!SectionKnown(section)) Fail(source, node, section, "unknown key");
        const auto* array = node.as_array();
        if (array != nullptr && array->is_array_of_tables()) {
            Fail(source, node, section,
                 fmt::format("an array of tables ([[{0}]]) where one table ([{0}]) is wanted",
                             section));
        }
        Fail(source, node, section,
             fmt::format("expected a table ([{}]), found {}", section, TypeName(node)));
    }
    for (const auto& [name, value] : *table) {
        KeyRead(source, value, family, section, name.str(), profile);
    }
}

}  // namespace

Profile ProfileParse(std::string_view text, const std::string& source) {
    LimitScan(text, source).Run();
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        Refuse(fmt::format("{}:{}: not valid TOML: {}", source, error.source().begin.line,
                           error.description()));
    }
    Profile profile;
    profile.source = source;
    profile.values.resize(ProfileKeysGet().size());
    profile.family = &FamilyRead(source, root);
    for (const auto& [name, node] : root) {
        if (name.str() == "family") continue;
        SectionRead(source, node, name.str(), *profile.family, profile);
    }
    return profile;
}

Profile ProfileFileLoad(const std::string& path) {
    const int descriptor = FileReadOpen(path);
    if (descriptor < 0 && errno == EISDIR) {
        Refuse(fmt::format("{}: a directory, not a profile file", path));
    }
    if (descriptor < 0) {
        Refuse(fmt::format("{}: cannot open the profile: {}", path, std::strerror(errno)));
    }
    const struct Closer {
        int descriptor;
        explicit Closer(int opened) : descriptor(opened) {}
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
        ~Closer() { DescriptorClose(descriptor); }
    } closer(descriptor);
    struct stat status {};
    const bool known = ::fstat(descriptor, &status) == 0;
    if (known && S_ISDIR(status.st_mode)) {
        Refuse(fmt::format("{}: a directory, not a profile file", path));
    }
    // Read up to one byte past the limit, so that a larger file (or an
    // endless pipe) is refused without being held whole.
    size_t room = ProfileLimits::Bytes + 1;
    if (known && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) < room) {
        room = static_cast<size_t>(status.st_size) + 1;
    }
    std::string text;
    text.resize(room);
    size_t size = 0;
    while (size <= ProfileLimits::Bytes) {
        if (size == text.size()) text.resize(std::min(2 * size, ProfileLimits::Bytes + 1));
        const long long got = DescriptorRead(descriptor, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Refuse(fmt::format("{}: cannot read the profile: {}", path, std::strerror(errno)));
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    if (size > ProfileLimits::Bytes) {
        Refuse(fmt::format("{}: larger than a profile may be (at most {} bytes)", path,
                           ProfileLimits::Bytes));
    }
    text.resize(size);
    return ProfileParse(text, path);
}

Profile ProfileDefaultGet(const Family& family) {
    return ProfileParse(family.defaultProfile, fmt::format("built-in default of {}", family.name));
}
