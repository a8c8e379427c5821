// Writing profiles from the key table.
#include "ProfileText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <variant>

namespace {

// Turns a profile into TOML text or a JSON document by walking the key table and skipping keys
// that do not apply to the profile. Each setting is fetched by its index in that table as a
// variant, and Overload merges one lambda per alternative into a single visitor for std::visit.
// The text and JSON writers share the table and the applicability test, so both cover the same
// keys.
template <typename... Ways>
struct Overload : Ways... {
    using Ways::operator()...;
};

std::string ValueText(const Profile& profile, size_t index) {
    const ProfileKey& key = ProfileKeysGet()[index];
    return std::visit(Overload{[](bool flag) -> std::string { return flag ? "true" : "false"; },
                               [](std::span<const uint32_t> blocks) {
                                   return fmt::format("[{}]", fmt::join(blocks, ", "));
                               },
                               [&key](uint32_t number) {
                                   if (key.display == KeyDisplay::Decimal)
                                       return std::to_string(number);
                                   // Two hex digits for each unit of width, padded with zeros:
                                   // number 0x1F with width 2 gives 0x001F.
                                   return fmt::format("0x{:0{}X}", number, 2 * key.width);
                               }},
                      ProfileSettingGet(profile, index));
}

// Unlike ValueText this keeps the value's type: an integer becomes a JSON number whatever its
// display setting, and a block list becomes an array.
Json ValueJson(const Profile& profile, size_t index) {
    return std::visit(Overload{[](bool flag) { return Json(flag); },
                               [](std::span<const uint32_t> blocks) {
                                   return Json(std::vector<uint32_t>(blocks.begin(), blocks.end()));
                               },
                               [](uint32_t number) { return Json(number); }},
                      ProfileSettingGet(profile, index));
}

// What a key left out of a profile takes.
std::string AbsentText(const ProfileKey& key) {
    // A fallback key wins over the kind: the note then names that key instead of a fixed value.
    if (!key.fallback.empty()) return fmt::format("the value of {}", key.fallback);
    switch (key.kind) {
        case KeyKind::Flag:
            return "false";
        case KeyKind::BlockList:
            return "[]";
        // Integers leave the switch to be formatted below, in the same decimal or padded hex form
        // that ValueText uses.
        case KeyKind::Integer:
            break;
    }
    if (key.display == KeyDisplay::Decimal) return std::to_string(key.absentValue);
    return fmt::format("0x{:0{}X}", key.absentValue, 2 * key.width);
}

}  // namespace

std::string ProfileTextMake(const Profile& profile, ProfileTextStyle style) {
    const bool commented = style == ProfileTextStyle::Commented;
    std::string text;
    if (commented) {
        text += fmt::format(
            "# kocpu settings profile for the {} family. Numbers are decimal or 0x hex;\n"
            "# every value must fit its field. A key left out takes the value noted.\n"
            "# The tool stores the settings in the order they depend on each other.\n",
            profile.family->name);
    } else {
        text += fmt::format("# profile in force: {}\n", profile.source);
    }
    // Must come before the first section header, since TOML would otherwise read family as a
    // member of that section.
    text += fmt::format("family = \"{}\"\n", profile.family->name);
    std::string_view section;
    const auto keys = ProfileKeysGet();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Tested before the header is written, so a section in which no key applies gets no
        // header.
        if (!ProfileKeyApplies(profile, keys[i])) continue;
        // A header is written whenever the section changes, so the table must keep the keys of a
        // section together; a section met twice would repeat its header, which TOML does not
        // allow.
        if (keys[i].section != section) {
            section = keys[i].section;
            text += fmt::format("\n[{}]\n", section);
        }
        if (commented) {
            text += fmt::format("# {} (left out: {})\n", keys[i].comment, AbsentText(keys[i]));
        }
        text += fmt::format("{} = {}\n", keys[i].name, ValueText(profile, i));
    }
    return text;
}

Json ProfileJsonMake(const Profile& profile) {
    Json document = {{"family", profile.family->name}, {"source", profile.source}};
    const auto keys = ProfileKeysGet();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (ProfileKeyApplies(profile, keys[i])) {
            // Indexing creates the section's object at its first key, so later keys join it
            // wherever they stand in the table.
            document[std::string(keys[i].section)][std::string(keys[i].name)] =
                ValueJson(profile, i);
        }
    }
    return document;
}
