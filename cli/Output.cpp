// The three printers.
#include "Output.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "ItemPrinter.h"

// Turns rows of cells into a table, CSV or JSON on a stream. RowsPrint handles one set of rows and
// DocumentPrint several named sections, and both pass the work to the same table, CSV and
// row-to-object helpers. A cell's position in its row ties it to the key at the same index, so a
// row must not have more cells than there are keys. Tables show a cell's text, JSON its value, and
// CSV the text unless the value is null.
std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// No cell but the last may be longer than its width, because the unsigned subtraction would wrap.
// With widths 4 and 2, the cells "A" and "12" give "A", three spaces of padding, two of
// separation, then "12".
std::string TableLineMake(const std::vector<std::string>& cells,
                          const std::vector<size_t>& widths) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += "  ";
        line += cells[i];
        if (i + 1 < cells.size()) line.append(widths[i] - cells[i].size(), ' ');
    }
    return line;
}

namespace {

void LinePrint(std::ostream& out, const std::vector<std::string>& cells,
               const std::vector<size_t>& widths) {
    out << TableLineMake(cells, widths) << '\n';
}

// Widths are final only after a pass over all rows, so nothing is printed before that. They count
// bytes, not characters. Without rows the header still appears.
void TablePrint(std::ostream& out, const Rows& rows) {
    std::vector<size_t> widths(rows.keys.size());
    std::vector<std::string> header;
    for (size_t i = 0; i < rows.keys.size(); ++i) {
        header.push_back(Upper(rows.keys[i]));
        widths[i] = header[i].size();
    }
    for (const auto& row : rows.rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].text.size());
    }
    LinePrint(out, header, widths);
    for (const auto& row : rows.rows) {
        std::vector<std::string> cells;
        for (const auto& cell : row) cells.push_back(cell.text);
        LinePrint(out, cells, widths);
    }
}

std::string CsvField(const std::string& text) {
    std::string cell;
    CsvCellAppend(cell, text);
    return cell;
}

// A CSV cell is empty where there is no value; with more than one section
// each row starts with the name of its section.
void CsvPrint(std::ostream& out, const Rows& rows, const std::string* section) {
    auto line = [&out, section](const auto& cells, auto text, const std::string& first) {
        if (section != nullptr) out << CsvField(first) << ',';
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out << ',';
            out << CsvField(text(cells[i]));
        }
        out << '\n';
    };
    line(
        rows.keys, [](const std::string& key) { return key; }, "section");
    for (const auto& row : rows.rows) {
        // Testing the value, not the text, keeps the "-" of a NoneCell out of the CSV.
        line(
            row, [](const Cell& cell) { return cell.value.is_null() ? std::string() : cell.text; },
            section ? *section : std::string());
    }
}

Json RowObject(const Rows& rows, const std::vector<Cell>& row) {
    Json object = Json::object();
    for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i].value.is_null()) object[rows.keys[i]] = row[i].value;
    }
    return object;
}

}  // namespace

std::string JsonText(const Json& value, int indent) {
    // Text from the user may hold bytes that are not UTF-8: they become
    // U+FFFD instead of ending the tool.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Cell TextCell(std::string text) {
    // The copy into the JSON value must come before the move below, which gives the text away.
    Json value = text;
    return {std::move(text), std::move(value)};
}

Cell NumberCell(int64_t value) { return {std::to_string(value), value}; }

// digits is a minimum: 26 with 6 digits gives 0x00001A, and a longer number is not cut.
Cell HexCell(uint32_t value, int digits) {
    return {fmt::format("0x{:0{}X}", value, digits), value};
}

Cell NoneCell() { return {"-", nullptr}; }

void RowsPrint(std::ostream& out, const Rows& rows, OutputFormat format) {
    switch (format) {
        case OutputFormat::Table:
            TablePrint(out, rows);
            break;
        case OutputFormat::Csv:
            CsvPrint(out, rows, nullptr);
            break;
        case OutputFormat::JsonText:
            // Indent -1 keeps each object on one line; without rows nothing is written, not even a
            // header.
            for (const auto& row : rows.rows) out << JsonText(RowObject(rows, row), -1) << '\n';
            break;
    }
}

void DocumentPrint(std::ostream& out, const Json& head, const std::vector<Section>& sections,
                   OutputFormat format) {
    if (format == OutputFormat::JsonText) {
        Json document = head;
        for (const auto& section : sections) {
            // Starting from an explicit array makes a section without rows appear as [] instead of
            // null.
            Json array = Json::array();
            for (const auto& row : section.rows.rows) array.push_back(RowObject(section.rows, row));
            // A section named like a head member replaces that member's value.
            document[section.name] = std::move(array);
        }
        out << JsonText(document, 2) << '\n';
        return;
    }
    if (format == OutputFormat::Csv) {
        // Sections of different columns one after another, each with its header.
        for (size_t i = 0; i < sections.size(); ++i) {
            if (i > 0) out << '\n';
            // A single section gets no section column, so its CSV matches that of RowsPrint.
            CsvPrint(out, sections[i].rows, sections.size() > 1 ? &sections[i].name : nullptr);
        }
        return;
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) out << '\n';
        if (sections.size() > 1) out << sections[i].name << '\n';
        TablePrint(out, sections[i].rows);
    }
}
