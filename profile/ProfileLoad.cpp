// The profile loader. Nothing is truncated or guessed: a key the table does
// not know, a value of the wrong type, a value wider than its byte field or a
// key of another family stops the load with the file, line and key named.
#include "ProfileLoad.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <fstream>
#include <sstream>

namespace {

// Turns TOML text into a Profile or throws ProfileError at the first problem. Files and built-in
// defaults both pass through ProfileParse, which settles the family first and then treats the
// other top-level entries as sections. KeyRead matches each entry to its table row, checks family
// and type, and stores the value at the row's index. Keys not mentioned stay unmarked, which
// leaves their fallback to ProfileNumberGet. The source label travels along so that messages can
// name the place.
std::string Where(const std::string& source, const toml::node& node) {
    return fmt::format("{}:{}", source, node.source().begin.line);
}

// Being noreturn, it lets callers use a pointer right after their null check without an else
// branch.
[[noreturn]] void Fail(const std::string& source, const toml::node& node, std::string_view key,
                       std::string_view what) {
    throw ProfileError(fmt::format("{}: key '{}': {}", Where(source, node), key, what));
}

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
        throw ProfileError(
            fmt::format("{}: key 'family': missing (one of {})", source, FamilyNamesText()));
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

void SectionRead(const std::string& source, const toml::node& node, std::string_view section,
                 const Family& family, Profile& profile) {
    const auto* table = node.as_table();
    // A plain value at top level, such as cpu = 5, ends here.
    if (table == nullptr) Fail(source, node, section, "unknown key");
    for (const auto& [name, value] : *table) {
        KeyRead(source, value, family, section, name.str(), profile);
    }
}

}  // namespace

Profile ProfileParse(std::string_view text, const std::string& source) {
    toml::table root;
    try {
        // Parser errors are rethrown as ProfileError, so callers handle one type.
        root = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        throw ProfileError(fmt::format("{}:{}: not valid TOML: {}", source,
                                       error.source().begin.line, error.description()));
    }
    Profile profile;
    profile.source = source;
    // KeyRead indexes values directly, so every slot must exist before the sections are read.
    profile.values.resize(ProfileKeysGet().size());
    // Must precede the loop, since each key is checked against the family. The pointer refers to
    // the static family table and outlives root.
    profile.family = &FamilyRead(source, root);
    for (const auto& [name, node] : root) {
        if (name.str() == "family") continue;
        SectionRead(source, node, name.str(), *profile.family, profile);
    }
    return profile;
}

Profile ProfileFileLoad(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ProfileError(fmt::format("{}: cannot open the profile", path));
    std::ostringstream text;
    // An empty file yields empty text, which then fails for its missing family.
    text << file.rdbuf();
    return ProfileParse(text.str(), path);
}

Profile ProfileDefaultGet(const Family& family) {
    return ProfileParse(family.defaultProfile, fmt::format("built-in default of {}", family.name));
}
