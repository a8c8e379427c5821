// The tool's printers on their own: lines written into an output stream on a
// temporary file and read back as a program would read them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/ItemPrinter.h"
#include "cli/LineWriter.h"

namespace {

// Members in the order written.
using Json = nlohmann::ordered_json;

// A printer's output: written to a temporary file through the tool's stream.
class Capture {
public:
    Capture() : file_(std::tmpfile()), out_(fileno(file_)) {}
    ~Capture() { std::fclose(file_); }
    OutputStream& Out() { return out_; }
    std::string Text() {
        out_.Flush();
        std::string text;
        std::rewind(file_);
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            text.append(buffer, got);
        }
        return text;
    }

private:
    std::FILE* file_;
    OutputStream out_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the output ends in a line break";
    return lines;
}

// A JSON object, refused when a member name comes twice in one object.
Json JsonRead(const std::string& line) {
    std::vector<std::vector<std::string>> keys;
    const auto check = [&keys](int, Json::parse_event_t event, Json& value) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start) keys.emplace_back();
        if (event == Event::object_end) keys.pop_back();
        if (event == Event::key) {
            const std::string key = value.get<std::string>();
            for (const auto& seen : keys.back()) EXPECT_NE(seen, key) << "a key twice";
            keys.back().push_back(key);
        }
        return true;
    };
    return Json::parse(line, check);
}

// The bytes of a text member: from its _hex member where _utf8 is false,
// else the string itself.
std::string BytesOf(const Json& object, const std::string& key) {
    const auto flag = object.find(key + "_utf8");
    if (flag == object.end()) return object.at(key).get<std::string>();
    EXPECT_EQ(*flag, false);
    const std::string hex = object.at(key + "_hex").get<std::string>();
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// The records of a CSV text read under RFC 4180: cells split at commas, a
// quoted cell taken to its closing quote with doubled quotes as one.
std::vector<std::vector<std::string>> CsvRead(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = records.back().back();
        if (c == '"' && cell.empty()) {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"', ++i;
                        continue;
                    }
                    break;
                }
                cell += text[i];
            }
            EXPECT_LT(i, text.size()) << "a quote that never closes";
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\n') {
            records.emplace_back(1);
        } else {
            cell += c;
        }
    }
    EXPECT_EQ(records.back(), std::vector<std::string>(1)) << "the text ends in a line break";
    records.pop_back();
    return records;
}

// Random bytes, biased to the ones that need care: quotes, commas, line
// breaks, control bytes, and bytes that are or are not UTF-8.
std::string RandomBytes(std::mt19937& random, size_t most) {
    static const std::vector<std::string> pieces = {"\"",
                                                    ",",
                                                    "\n",
                                                    "\r",
                                                    "\\",
                                                    "\x01",
                                                    "\x7F",
                                                    "\xFF",
                                                    "\xC3",
                                                    "\xC3\xA9",
                                                    "\xE2\x82\xAC",
                                                    "\xF0\x9F\x98\x80",
                                                    "\xED\xA0\x80",
                                                    "D100",
                                                    "x",
                                                    "columns",
                                                    ""};
    std::string text;
    const size_t count = std::uniform_int_distribution<size_t>(0, most)(random);
    for (size_t i = 0; i < count; ++i) {
        if (random() % 3 == 0) {
            text += static_cast<char>(random() & 0xFF);
        } else {
            text += pieces[random() % pieces.size()];
        }
    }
    return text;
}

struct Case {
    std::vector<std::string> texts;  // one a Text field
    int64_t number;
    std::vector<std::string> names, values;
};

// Text fields named text0… and a number field, with any pass-through
// columns; the same case printed in one form.
std::string CasePrint(OutputFormat format, const Case& item, size_t copies = 1) {
    Capture capture;
    std::vector<std::string> keys;
    for (size_t i = 0; i < item.texts.size(); ++i) keys.push_back("text" + std::to_string(i));
    std::vector<Field> fields;
    for (size_t i = 0; i < item.texts.size(); ++i) {
        fields.emplace_back(keys[i]);
        fields.back().TextSet(item.texts[i]);
    }
    fields.emplace_back("number");
    fields.back().NumberSet(item.number);
    ItemPrinter printer(capture.Out(), format, false, item.names);
    for (size_t i = 0; i < copies; ++i) printer.Print(fields, true, FaultMark{}, &item.values);
    printer.Flush();
    return capture.Text();
}

TEST(Printer, AnyBytesInAnyColumnsComeBackFromJsonAndCsv) {
    std::mt19937 random(18);
    for (int round = 0; round < 400; ++round) {
        Case item;
        const size_t texts = random() % 4, columns = random() % 9;
        for (size_t i = 0; i < texts; ++i) item.texts.push_back(RandomBytes(random, 12));
        item.number = static_cast<int64_t>(random()) - (int64_t{1} << 31);
        for (size_t i = 0; i < columns; ++i) {
            // Names apart from one another, as a header's are, and UTF-8
            // but needing escapes: they are looked up as written.
            static const char* const marks[] = {"\"", "\\", "\x01", "\n", ",", "\xC3\xA9", ""};
            item.names.push_back("c" + std::to_string(i) + marks[random() % 7]);
            item.values.push_back(RandomBytes(random, round % 50 == 0 ? 20000 : 12));
        }

        const auto json = Lines(CasePrint(OutputFormat::JsonText, item));
        ASSERT_EQ(json.size(), 1u);
        const auto object = JsonRead(json[0]);
        for (size_t i = 0; i < texts; ++i) {
            EXPECT_EQ(BytesOf(object, "text" + std::to_string(i)), item.texts[i]) << round;
        }
        EXPECT_EQ(object.at("number"), item.number);
        if (columns == 0) {
            EXPECT_FALSE(object.contains("columns"));
        } else {
            // The columns' own member is the item's last.
            EXPECT_EQ(std::prev(object.end()).key(), "columns");
            const auto& values = object.at("columns");
            for (size_t i = 0; i < columns; ++i) {
                EXPECT_EQ(BytesOf(values, item.names[i]), item.values[i])
                    << round << " column " << i;
            }
        }

        const auto csv = CsvRead(CasePrint(OutputFormat::Csv, item));
        ASSERT_EQ(csv.size(), 2u);
        std::vector<std::string> header, row = item.texts;
        for (size_t i = 0; i < texts; ++i) header.push_back("text" + std::to_string(i));
        header.push_back("number");
        row.push_back(std::to_string(item.number));
        header.insert(header.end(), item.names.begin(), item.names.end());
        row.insert(row.end(), item.values.begin(), item.values.end());
        EXPECT_EQ(csv[0], header) << round;
        EXPECT_EQ(csv[1], row) << round;
    }
}

// Every line carries exactly the columns named at the first item, whatever
// each item brings: none (an item from the command line), fewer, or more
// (a record wider than the first); names that grow later are not taken.
TEST(Printer, ColumnsFixedAtTheFirstItem) {
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::JsonText}) {
        Capture capture;
        std::vector<std::string> names(4000);
        for (size_t i = 0; i < names.size(); ++i) names[i] = "n" + std::to_string(i);
        std::vector<Field> fields = {Field("designation")};
        fields[0].TextSet("D1");
        ItemPrinter printer(capture.Out(), format, false, names);
        const std::vector<std::string> fewer = {"a"}, more(4005, "m");
        printer.Print(fields, true, FaultMark{}, nullptr);
        names.push_back("late");
        printer.Print(fields, true, FaultMark{}, &fewer);
        printer.Print(fields, true, FaultMark{}, &more);
        printer.Flush();
        const std::string text = capture.Text();
        if (format == OutputFormat::Csv) {
            const auto records = CsvRead(text);
            ASSERT_EQ(records.size(), 4u);
            for (const auto& record : records) EXPECT_EQ(record.size(), 4001u);
            EXPECT_EQ(records[1][1], "");
            EXPECT_EQ(records[2][1], "a");
            EXPECT_EQ(records[2][2], "");
            EXPECT_EQ(records[3][4000], "m");
        } else {
            const auto lines = Lines(text);
            ASSERT_EQ(lines.size(), 3u);
            for (const auto& line : lines) {
                const auto columns = JsonRead(line).at("columns");
                EXPECT_EQ(columns.size(), 4000u);
                EXPECT_FALSE(columns.contains("late"));
            }
            EXPECT_EQ(JsonRead(lines[1]).at("columns").at("n0"), "a");
            EXPECT_EQ(JsonRead(lines[1]).at("columns").at("n1"), "");
        }
    }
}

// Six columns that are not UTF-8 (a fixed room for four lost the fifth's
// bytes): each keeps its own.
TEST(Printer, EverySixBadColumnsKeepTheirBytes) {
    Case item{{"D\xFF"}, 1, {}, {}};
    for (int i = 0; i < 6; ++i) {
        item.names.push_back("bad" + std::to_string(i));
        item.values.push_back(std::string("\xFE", 1) + std::to_string(i) + "\x80");
    }
    const auto object = JsonRead(Lines(CasePrint(OutputFormat::JsonText, item))[0]);
    EXPECT_EQ(BytesOf(object, "text0"), "D\xFF");
    for (int i = 0; i < 6; ++i) {
        const std::string name = "bad" + std::to_string(i);
        EXPECT_EQ(object.at("columns").at(name + "_hex"), "FE3" + std::to_string(i) + "80");
        EXPECT_EQ(BytesOf(object.at("columns"), name), item.values[i]);
    }
}

// Columns named as the tool's own members stay inside their member.
TEST(Printer, ColumnsNamedLikeTheToolsOwn) {
    const Case item{{"D100"}, 7, {"number", "line", "columns"}, {"x", "y", "z"}};
    const auto object = JsonRead(Lines(CasePrint(OutputFormat::JsonText, item))[0]);
    EXPECT_EQ(object.at("number"), 7);
    EXPECT_FALSE(object.contains("line"));
    EXPECT_EQ(object.at("columns"), Json::parse(R"({"number":"x","line":"y","columns":"z"})"));
}

// Lines much longer than the stream's buffer, many of them, spill through it
// whole.
TEST(Printer, LinesLongerThanTheBufferGoOutWhole) {
    const Case item{{std::string(200000, '"'), std::string(70000, '\x01')},
                    -5,
                    {"c"},
                    {std::string(100000, '\xFF')}};
    const auto json = Lines(CasePrint(OutputFormat::JsonText, item, 3));
    ASSERT_EQ(json.size(), 3u);
    for (const auto& line : json) {
        const auto object = JsonRead(line);
        EXPECT_EQ(object.at("text0"), item.texts[0]);
        EXPECT_EQ(object.at("text1"), item.texts[1]);
        EXPECT_EQ(BytesOf(object.at("columns"), "c"), item.values[0]);
    }
    const auto csv = CsvRead(CasePrint(OutputFormat::Csv, item, 3));
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[3],
              (std::vector<std::string>{item.texts[0], item.texts[1], "-5", item.values[0]}));
}

TEST(LineWriter, NumbersAndCells) {
    struct {
        int64_t value;
        const char* decimal;
    } const numbers[] = {
        {0, "0"},
        {9, "9"},
        {10, "10"},
        {-1, "-1"},
        {99, "99"},
        {100, "100"},
        {4294967295, "4294967295"},
        {4294967296, "4294967296"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& number : numbers) {
        LineStore store;
        LineWriter line(store);
        line.Decimal(number.value);
        line.Done();
        EXPECT_EQ(store.View(), number.decimal);
    }
    struct {
        uint64_t value;
        int digits;
        const char* hex;
    } const hexes[] = {
        {0, 7, "0x0000000"},
        {0x88C8, 6, "0x0088C8"},
        {0x1802001, 7, "0x1802001"},
        {0xABCDEF12, 2, "0xABCDEF12"},
        {0x123456789, 6, "0x123456789"},
        {UINT64_MAX, 8, "0xFFFFFFFFFFFFFFFF"},
    };
    for (const auto& hex : hexes) {
        LineStore store;
        LineWriter line(store);
        line.Hex(hex.value, hex.digits);
        line.Done();
        EXPECT_EQ(store.View(), hex.hex);
    }
    struct {
        const char* text;
        const char* cell;
    } const cells[] = {
        {"", ""},
        {"D100", "D100"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto& cell : cells) {
        std::string text;
        CsvCellAppend(text, cell.text);
        EXPECT_EQ(text, cell.cell);
    }
}

// The table: widths settled by the first window, cells but the last cut
// at 40 characters on a character boundary, colour codes never inside a
// character.
std::string TablePrint(const std::vector<std::string>& designations, bool colour,
                       FaultMark mark = {}) {
    Capture capture;
    const std::vector<std::string> none;
    ItemPrinter printer(capture.Out(), OutputFormat::Table, colour, none);
    std::vector<Field> fields = {Field("designation"), Field("result"), Field("message")};
    for (const auto& designation : designations) {
        fields[0].TextSet(designation);
        fields[1].ResultSet(0);
        fields[2].TextSet(designation);
        printer.Print(fields, true, mark, nullptr);
    }
    printer.Flush();
    return capture.Text();
}

TEST(Table, LongCellsCutAtACharacter) {
    const std::string e = "\xC3\xA9";  // é
    std::string long_text;
    for (int i = 0; i < 50; ++i) long_text += e;
    const auto lines = Lines(TablePrint({long_text, "D1"}, false));
    std::string cut;
    for (int i = 0; i < 39; ++i) cut += e;
    cut += "\xE2\x80\xA6";
    // 40 characters wide: the header's name padded to 40, the cells to it.
    EXPECT_EQ(lines[0], "DESIGNATION" + std::string(29, ' ') + "  RESULT  MESSAGE");
    EXPECT_EQ(lines[1], cut + "  ok      " + long_text);
    EXPECT_EQ(lines[2], "D1" + std::string(38, ' ') + "  ok      D1");
}

TEST(Table, WidthsSettleWithTheFirstWindow) {
    std::vector<std::string> designations(ItemPrinter::WindowRows, "D1");
    designations.push_back(std::string(30, 'X'));
    designations.push_back("D2");
    const auto lines = Lines(TablePrint(designations, false));
    ASSERT_EQ(lines.size(), designations.size() + 1);
    EXPECT_EQ(lines[0], "DESIGNATION  RESULT  MESSAGE");
    EXPECT_EQ(lines[1], "D1           ok      D1");
    // The wider cell pushes its own row only.
    EXPECT_EQ(lines.end()[-2], std::string(30, 'X') + "  ok      " + std::string(30, 'X'));
    EXPECT_EQ(lines.end()[-1], "D2           ok      D2");
}

TEST(Table, MarksCoverWholeCharacters) {
    const std::string marked = "\x1b[1;4;31m", plain = "\x1b[0m";
    // The fault at the second byte of é, one byte long: the whole é is
    // marked.
    const auto lines = Lines(TablePrint({"D\xC3\xA9"
                                         "1"},
                                        true, FaultMark{2, 1}));
    EXPECT_EQ(lines[1].substr(0, 1 + marked.size() + 2 + plain.size()),
              "D" + marked + "\xC3\xA9" + plain);
    // A fault past the cut marks the marker, whole.
    const std::string longer = std::string(45, 'D') + "\xC3\xA9";
    const auto cut = Lines(TablePrint({longer}, true, FaultMark{45, 1}));
    EXPECT_EQ(cut[1].substr(0, 39 + marked.size() + 3 + plain.size()),
              std::string(39, 'D') + marked + "\xE2\x80\xA6" + plain);
}

}  // namespace
