// The three printers.
#include "Output.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void LinePrint(std::ostream& out, const std::vector<std::string>& cells,
               const std::vector<size_t>& widths) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += "  ";
        line += cells[i];
        if (i + 1 < cells.size()) line.append(widths[i] - cells[i].size(), ' ');
    }
    out << line << '\n';
}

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
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void CsvPrint(std::ostream& out, const Rows& rows) {
    auto line = [&out](const auto& cells, auto text) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out << ',';
            out << CsvField(text(cells[i]));
        }
        out << '\n';
    };
    line(rows.keys, [](const std::string& key) { return key; });
    for (const auto& row : rows.rows) line(row, [](const Cell& cell) { return cell.text; });
}

Json RowObject(const Rows& rows, const std::vector<Cell>& row) {
    Json object = Json::object();
    for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i].value.is_null()) object[rows.keys[i]] = row[i].value;
    }
    return object;
}

}  // namespace

Cell TextCell(std::string text) {
    Json value = text;
    return {std::move(text), std::move(value)};
}

Cell NumberCell(int64_t value) { return {std::to_string(value), value}; }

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
            CsvPrint(out, rows);
            break;
        case OutputFormat::JsonText:
            for (const auto& row : rows.rows) out << RowObject(rows, row).dump() << '\n';
            break;
    }
}

void DocumentPrint(std::ostream& out, const Json& head, const std::vector<Section>& sections,
                   OutputFormat format) {
    if (format == OutputFormat::JsonText) {
        Json document = head;
        for (const auto& section : sections) {
            Json array = Json::array();
            for (const auto& row : section.rows.rows) array.push_back(RowObject(section.rows, row));
            document[section.name] = std::move(array);
        }
        out << document.dump(2) << '\n';
        return;
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) out << '\n';
        if (sections.size() > 1) out << sections[i].name << '\n';
        TablePrint(out, sections[i].rows);
    }
}
