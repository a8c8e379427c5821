// Output for people and for programs: the commands fill rows of named cells,
// and one of three printers writes them as an aligned table, JSON or CSV.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

// Members keep the order they were added in.
using Json = nlohmann::ordered_json;

enum class OutputFormat { Table, JsonText, Csv };

// A cell has a text for tables and CSV, and a JSON value; a null value is left
// out of the JSON object.
struct Cell {
    std::string text;
    Json value;
};

struct Rows {
    std::vector<std::string> keys;
    std::vector<std::vector<Cell>> rows;
};

// One named block of rows of a document (map areas, device table, ...).
struct Section {
    std::string name;
    Rows rows;
};

// JSON text of a value; bytes that are not UTF-8 are replaced by U+FFFD.
std::string JsonText(const Json& value, int indent);

// A table's header cell: the key upper-cased.
std::string Upper(std::string text);
// One table line: the cells two spaces apart, each but the last padded to its
// column's width.
std::string TableLineMake(const std::vector<std::string>& cells, const std::vector<size_t>& widths);

Cell TextCell(std::string text);
Cell NumberCell(int64_t value);
Cell HexCell(uint32_t value, int digits);  // text 0x…, JSON the number
Cell NoneCell();                           // text "-", no JSON value

// Designation commands: a table, CSV, or one JSON object per row and line.
void RowsPrint(std::ostream& out, const Rows& rows, OutputFormat format);
// Other commands: tables one after another under their names, or one JSON
// document with a member for each section plus the given head members.
void DocumentPrint(std::ostream& out, const Json& head, const std::vector<Section>& sections,
                   OutputFormat format);
