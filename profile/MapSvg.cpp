// The cassette picture. Every address comes from the object's own answers:
// the areas from the area queries, the block presence from the block map or
// the block designation, the protected ranges from WriteProtectCheck asked
// page by page. Every text is placed by one helper that also grows the view
// box, so no label can fall outside the picture.
#include "MapSvg.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "AreaQueries.h"
#include "ExtendedBlocks.h"

namespace {

constexpr uint32_t BlockLength = 0x4000;
constexpr uint32_t LowBlockCount = 9;  // blocks 1 … 9 lie inside the cassette
// Probe step; every protect range boundary inside the cassette is a multiple.
constexpr uint32_t ProtectPage = 0x400;

// Geometry, in pixels. The bar is the cassette to scale, top address at the top.
constexpr double Margin = 12;
constexpr double BarTop = 60;
constexpr double BarHeight = 880;
constexpr double AxisX = 82;  // the axis line; tick labels end left of it
constexpr double TickLength = 6;
constexpr double BarLeft = 86;
constexpr double BarWidth = 250;
constexpr double ProtectLeft = BarLeft + BarWidth + 4;
constexpr double ProtectWidth = 14;
constexpr double LabelLeft = ProtectLeft + ProtectWidth + 40;
constexpr double LabelFont = 11;
constexpr double LabelLineHeight = 14;
// A band carries its own two-line label from this height on; below it the
// label goes to the column on the right with a leader line.
constexpr double InsideLabelHeight = 2 * LabelLineHeight + 4;
// Width of one character as a share of the font size: a little above the
// widest digits of common sans-serif faces, so an estimate never falls short.
constexpr double CharacterWidth = 0.62;

struct Style {
    const char* name;
    const char* fill;
    const char* legend;
};

// name       fill                  legend
// clang-format off
constexpr Style Styles[] = {
    {"program", "#6baed6",          "parameters and programs"},
    {"micon",   "#4292c6",          "micon programs"},
    {"comment", "#fdae6b",          "comments"},
    {"file",    "#fd8d3c",          "file registers and their status latch copy"},
    {"trace",   "#a1d99b",          "status latch data and sampling trace"},
    {"present", "#9e9ac8",          "extended file register block, present"},
    {"absent",  "url(#absent)",     "extended file register block slot, absent"},
    {"protect", "#de2d26",          "write protected by the protect switches"},
    {"free",    "#f7f7f7",          "free"},
};
// clang-format on
enum StyleIndex { Program, Micon, Comment, File, Trace, Present, Absent, Protect, Free };
static_assert(std::string_view(Styles[Absent].name) == "absent" &&
                  std::string_view(Styles[Free].name) == "free",
              "the style index names the rows in table order");

struct Band {
    std::string name;
    uint32_t first;
    uint32_t length;
    StyleIndex style;
    int block = 0;       // 1 … 9 for a block slot, else 0
    std::string reason;  // why an absent block is absent
    uint32_t Last() const { return first + length - 1; }
    uint32_t End() const { return first + length; }
};

struct Layout {
    uint32_t top;
    std::vector<Band> bands;
    std::vector<Band> protectedRanges;
};

void BandAdd(Layout& layout, std::string name, uint32_t first, uint64_t length, StyleIndex style) {
    if (length == 0 || first < CassetteBase || first + length > layout.top) return;
    layout.bands.push_back({std::move(name), first, static_cast<uint32_t>(length), style, 0, ""});
}

// Parameters, programs and micon programs, from the bottom up; returns the
// end of the highest of them.
uint32_t BottomAreasAdd(KoCommunicationCPU* cpu, Layout& layout) {
    uint32_t micon = 0;
    uint32_t flag = 0;
    BandAdd(layout, "parameters", ParameterAddressGet(cpu), 4096, Program);
    BandAdd(layout, "main program", MainProgramAddressGet(cpu), 2ull * MainProgramSizeGet(cpu),
            Program);
    if (MainMiconAddressGet(cpu, &micon, &flag) == 0) {
        BandAdd(layout, "main micon program", micon, MainMiconSizeGet(cpu), Micon);
    }
    BandAdd(layout, "sub program 1", Sub1ProgramAddressGet(cpu), 2ull * Sub1ProgramSizeGet(cpu),
            Program);
    if (Sub1MiconAddressGet(cpu, &micon, &flag) == 0) {
        BandAdd(layout, "sub 1 micon program", micon, Sub1MiconSizeGet(cpu), Micon);
    }
    uint32_t end = CassetteBase;
    for (const auto& band : layout.bands) end = std::max(end, band.End());
    return end;
}

// Comments, file registers, status latch and sampling trace, from the top down;
// returns the lowest of them, where block 1 ends, or 0 when the CPU has no
// such layout.
uint32_t TopAreasAdd(KoCommunicationCPU* cpu, Layout& layout) {
    const uint32_t trace = SamplingTraceAddressGet(cpu);
    if (trace == ResultAreaNotAvailable) return 0;
    BandAdd(layout, "comments", CommentAddressGet(cpu), 2ull * CommentSizeGet(cpu), Comment);
    BandAdd(layout, "file registers", FileRAddressGet(cpu), 2ull * FileRSizeGet(cpu), File);
    BandAdd(layout, "status latch file registers", StatusLatchFileRAddressGet(cpu),
            2ull * StatusLatchFileRSizeGet(cpu), File);
    BandAdd(layout, "status latch data", StatusLatchDataAddressGet(cpu),
            StatusLatchDataSizeGet(cpu), Trace);
    BandAdd(layout, "sampling trace", trace, SamplingTraceSizeGet(cpu), Trace);
    return trace;
}

// The result of converting a block's designation with the count left as is.
uint32_t BlockDesignationConvert(KoCommunicationCPU* cpu, const std::string& designation) {
    KoString text =
        KoStringBytesCreate(designation.data(), static_cast<uint32_t>(designation.size()));
    uint8_t address[3] = {};
    int32_t count = -1, type = 0, number = 0;
    DeviceConvertRequest request{&text, address, &count, &type, &number};
    const uint32_t result = DeviceConvert(cpu, &request);
    KoStringRelease(text);
    return result;
}

// Whether the object holds the block, and if not why: the families with a
// block map answer from it; the others by the block designation, which runs
// their block number and presence checks.
struct Presence {
    bool present;
    std::string reason;
};
Presence BlockPresenceGet(KoCommunicationCPU* cpu, const BlockMap& map, uint32_t block) {
    if (map.held) {
        if (BlockMapEntryGet(map, block) == BlockMapEntry::Present) return {true, ""};
        return {false, "not present in the block map"};
    }
    const uint32_t result = BlockDesignationConvert(cpu, BlockDesignationText(block));
    if (result == 0) return {true, ""};
    return {false, ResultCodeTextGet(result)};
}

// The block slots between the bottom and the top areas: each slot that fits
// there, and a present block even where it runs into the bottom areas.
void BlocksAdd(KoCommunicationCPU* cpu, Layout& layout, uint32_t bottomEnd, uint32_t blocksEnd) {
    const BlockMap map = BlockMapRead(cpu);
    for (uint32_t block = 1; block <= LowBlockCount; ++block) {
        if (blocksEnd < CassetteBase + block * BlockLength) break;
        const uint32_t first = blocksEnd - block * BlockLength;
        const Presence presence = BlockPresenceGet(cpu, map, block);
        if (first < bottomEnd && !presence.present) continue;
        const size_t before = layout.bands.size();
        BandAdd(layout, fmt::format("extended file register block {}", block), first, BlockLength,
                presence.present ? Present : Absent);
        if (layout.bands.size() == before) continue;
        layout.bands.back().block = static_cast<int>(block);
        layout.bands.back().reason = presence.reason;
    }
}

void ProtectedRangesAdd(KoCommunicationCPU* cpu, Layout& layout) {
    for (uint32_t page = CassetteBase; page < layout.top; page += ProtectPage) {
        const auto first = static_cast<int32_t>(page);
        if (WriteProtectCheck(cpu, first, first + ProtectPage - 1) != ResultWriteProtected) {
            continue;
        }
        auto& ranges = layout.protectedRanges;
        if (!ranges.empty() && ranges.back().End() == page) {
            ranges.back().length += ProtectPage;
        } else {
            ranges.push_back({"write protected", page, ProtectPage, Protect, 0, ""});
        }
    }
}

Layout LayoutGet(KoCommunicationCPU* cpu) {
    Layout layout{CassetteBase + CasetSizeGet(cpu), {}, {}};
    const uint32_t bottomEnd = BottomAreasAdd(cpu, layout);
    const uint32_t blocksEnd = TopAreasAdd(cpu, layout);
    BlocksAdd(cpu, layout, bottomEnd, blocksEnd);
    ProtectedRangesAdd(cpu, layout);
    return layout;
}

std::string XmlEscape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string RangeText(const Band& band) {
    return fmt::format("0x{:06X}-0x{:06X}", band.first, band.Last());
}

std::string SizeText(uint32_t length) {
    if (length % 1024 == 0) return fmt::format("{} KB", length / 1024);
    return fmt::format("{} bytes", length);
}

// The hover text: name, presence of a block, range and size in bytes.
std::string TitleText(const Band& band) {
    std::string name = band.name;
    if (band.block != 0) {
        name += band.style == Present ? " (present)" : fmt::format(" (absent: {})", band.reason);
    }
    return fmt::format("{}: {}, {} bytes", name, RangeText(band), band.length);
}

enum class Anchor { Start, Middle, End };

// The SVG body and the extent of everything drawn into it.
class Canvas {
public:
    std::string body;
    double right = 0;
    double bottom = 0;

    void Extend(double x, double y) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    // Text whose baseline is at y; its box is estimated from the character
    // count, generously, and added to the extent.
    void Text(double x, double y, double size, Anchor anchor, const std::string& text,
              const std::string& attributes = "") {
        static constexpr const char* AnchorNames[] = {"start", "middle", "end"};
        const double width = CharacterWidth * size * static_cast<double>(text.size());
        const double left = anchor == Anchor::Start    ? x
                            : anchor == Anchor::Middle ? x - width / 2
                                                       : x - width;
        Extend(left + width, y + size / 3);
        body += fmt::format(
            "    <text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\" text-anchor=\"{}\"{}>{}</text>\n",
            x, y, size, AnchorNames[static_cast<int>(anchor)], attributes, XmlEscape(text));
    }
    void Rectangle(double x, double y, double width, double height, const std::string& fill,
                   const std::string& attributes = "") {
        Extend(x + width, y + height);
        body += fmt::format(
            "    <rect x=\"{:.1f}\" y=\"{:.2f}\" width=\"{:.1f}\" height=\"{:.2f}\" "
            "fill=\"{}\"{}/>\n",
            x, y, width, height, fill, attributes);
    }
    void Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
        Extend(std::max(x1, x2), std::max(y1, y2));
        body +=
            fmt::format("    <line x1=\"{:.1f}\" y1=\"{:.2f}\" x2=\"{:.1f}\" y2=\"{:.2f}\" {}/>\n",
                        x1, y1, x2, y2, attributes);
    }
};

struct Scale {
    uint32_t top;
    double pixelsPerByte;
    double Y(uint32_t address) const { return BarTop + (top - address) * pixelsPerByte; }
};

// A label of the right-hand column: the y it would like (the middle of its
// band) and the x its leader line starts from.
struct ColumnLabel {
    double wanted;
    double from;
    std::string text;
    std::string attributes;
    double y = 0;
};

// Stacks the labels top-down at least one line apart, then pushes them back
// up from the bottom of the bar where room allows; a column longer than the
// bar runs below it and the picture grows with it.
void ColumnLabelsPlace(std::vector<ColumnLabel>& labels) {
    std::sort(labels.begin(), labels.end(),
              [](const ColumnLabel& a, const ColumnLabel& b) { return a.wanted < b.wanted; });
    double next = BarTop;
    for (auto& label : labels) {
        label.y = std::max(label.wanted, next);
        next = label.y + LabelLineHeight;
    }
    double limit = BarTop + BarHeight;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        it->y = std::min(it->y, limit);
        limit = it->y - LabelLineHeight;
    }
    double floor = BarTop;
    for (auto& label : labels) {
        label.y = std::max(label.y, floor);
        floor = label.y + LabelLineHeight;
    }
}

bool Overlaps(const Band& band, const std::vector<Band>& bands) {
    return std::any_of(bands.begin(), bands.end(), [&band](const Band& other) {
        return &other != &band && other.first < band.End() && band.first < other.End();
    });
}

std::string BandClass(const Band& band) {
    if (band.block == 0) return "area";
    return band.style == Present ? "area block present" : "area block absent";
}

// One band: its rectangle, its hover title and, when it is tall enough and
// alone at its addresses, its name and range inside it; otherwise a label for
// the column.
void BandDraw(Canvas& canvas, const Band& band, const Scale& scale, bool alone,
              std::vector<ColumnLabel>& column) {
    const double y = scale.Y(band.End());
    const double height = band.length * scale.pixelsPerByte;
    canvas.body += fmt::format("  <g class=\"{}\"", BandClass(band));
    if (band.block != 0) canvas.body += fmt::format(" data-block=\"{}\"", band.block);
    canvas.body += fmt::format(">\n    <title>{}</title>\n", XmlEscape(TitleText(band)));
    const bool absent = band.style == Absent;
    canvas.Rectangle(BarLeft, y, BarWidth, height, Styles[band.style].fill,
                     absent ? " stroke=\"#555\" stroke-width=\"1\" stroke-dasharray=\"5 3\""
                            : " stroke=\"#333\" stroke-width=\"0.5\"");
    const std::string name = band.block != 0
                                 ? fmt::format("block {}{}", band.block, absent ? " (absent)" : "")
                                 : band.name;
    const std::string detail = fmt::format("{}  {}", RangeText(band), SizeText(band.length));
    const double widest =
        CharacterWidth * LabelFont * static_cast<double>(std::max(name.size(), detail.size()));
    if (alone && height >= InsideLabelHeight && widest <= BarWidth - 8) {
        const double middle = y + height / 2;
        const double x = BarLeft + BarWidth / 2;
        canvas.Text(x, middle - 2, LabelFont, Anchor::Middle, name);
        canvas.Text(x, middle + LabelLineHeight - 2, LabelFont, Anchor::Middle, detail);
    } else {
        column.push_back({y + height / 2, BarLeft + BarWidth,
                          fmt::format("{} {} ({})", name, RangeText(band), SizeText(band.length)),
                          ""});
    }
    canvas.body += "  </g>\n";
}

void ProtectDraw(Canvas& canvas, const Band& band, const Scale& scale,
                 std::vector<ColumnLabel>& column) {
    const double y = scale.Y(band.End());
    const double height = band.length * scale.pixelsPerByte;
    canvas.body += fmt::format("  <g class=\"protected\">\n    <title>{}</title>\n",
                               XmlEscape(TitleText(band)));
    canvas.Rectangle(ProtectLeft, y, ProtectWidth, height, Styles[Protect].fill);
    canvas.body += "  </g>\n";
    column.push_back(
        {y + height / 2, ProtectLeft + ProtectWidth,
         fmt::format("write protected {} ({})", RangeText(band), SizeText(band.length)),
         fmt::format(" fill=\"{}\"", Styles[Protect].fill)});
}

void ColumnDraw(Canvas& canvas, std::vector<ColumnLabel>& column) {
    ColumnLabelsPlace(column);
    canvas.body += "  <g class=\"labels\">\n";
    for (const auto& label : column) {
        canvas.Line(label.from, label.wanted, LabelLeft - 24, label.wanted,
                    "stroke=\"#666\" stroke-width=\"0.7\"");
        canvas.Line(LabelLeft - 24, label.wanted, LabelLeft - 4, label.y - 4,
                    "stroke=\"#666\" stroke-width=\"0.7\"");
        canvas.Text(LabelLeft, label.y, LabelFont, Anchor::Start, label.text, label.attributes);
    }
    canvas.body += "  </g>\n";
}

// The addresses of the axis: every 16 KB from the cassette base to the top,
// and every boundary of a protected range; a boundary tick is drawn red.
void AxisDraw(Canvas& canvas, const Layout& layout, const Scale& scale) {
    std::vector<uint32_t> boundaries;
    for (const auto& range : layout.protectedRanges) {
        boundaries.push_back(range.first);
        boundaries.push_back(range.End());
    }
    std::vector<uint32_t> addresses = boundaries;
    for (uint32_t address = CassetteBase; address <= layout.top; address += BlockLength) {
        addresses.push_back(address);
    }
    addresses.push_back(layout.top);
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    canvas.body += "  <g class=\"axis\">\n";
    canvas.Line(AxisX, BarTop, AxisX, BarTop + BarHeight, "stroke=\"#333\"");
    for (uint32_t address : addresses) {
        const bool boundary =
            std::find(boundaries.begin(), boundaries.end(), address) != boundaries.end();
        const std::string colour = boundary ? Styles[Protect].fill : std::string("#333");
        const double y = scale.Y(address);
        canvas.Line(AxisX - TickLength, y, BarLeft, y,
                    fmt::format("stroke=\"{}\" stroke-width=\"{}\"", colour,
                                boundary ? "1.2\" stroke-dasharray=\"2 2" : "0.4"));
        canvas.Text(
            AxisX - TickLength - 2, y + 4, 10, Anchor::End, fmt::format("0x{:06X}", address),
            fmt::format(" class=\"tick{}\" fill=\"{}\"", boundary ? " boundary" : "", colour));
    }
    canvas.body += "  </g>\n";
}

// The legend names the styles the picture uses, and free space always.
void LegendDraw(Canvas& canvas, const Layout& layout, double top) {
    std::array<bool, std::size(Styles)> used{};
    for (const auto& band : layout.bands) used[band.style] = true;
    used[Protect] = !layout.protectedRanges.empty();
    used[Free] = true;
    canvas.body += "  <g class=\"legend\">\n";
    canvas.Text(BarLeft, top, 12, Anchor::Start, "legend", " font-weight=\"bold\"");
    double y = top + 8;
    for (size_t index = 0; index < std::size(Styles); ++index) {
        if (!used[index]) continue;
        const Style& style = Styles[index];
        canvas.Rectangle(BarLeft, y, 14, 12, style.fill,
                         std::string_view(style.name) == "absent"
                             ? " stroke=\"#555\" stroke-dasharray=\"3 2\""
                             : " stroke=\"#333\" stroke-width=\"0.5\"");
        canvas.Text(BarLeft + 22, y + 10, LabelFont, Anchor::Start, style.legend);
        y += 18;
    }
    canvas.body += "  </g>\n";
}

constexpr const char* Definitions =
    "  <defs>\n"
    "    <pattern id=\"absent\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\" "
    "patternTransform=\"rotate(45)\">\n"
    "      <rect width=\"8\" height=\"8\" fill=\"#ffffff\"/>\n"
    "      <line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"8\" stroke=\"#c8c8d8\" stroke-width=\"3\"/>\n"
    "    </pattern>\n"
    "  </defs>\n";

}  // namespace

std::string CassetteSvgMake(KoCommunicationCPU* cpu, const std::string& title) {
    const Layout layout = LayoutGet(cpu);
    const uint32_t size = layout.top - CassetteBase;
    Canvas canvas;
    canvas.Text(Margin, 24, 15, Anchor::Start, title);
    canvas.Text(
        Margin, 44, LabelFont, Anchor::Start,
        fmt::format("memory cassette 0x{:06X}-0x{:06X}, {} bytes", CassetteBase, layout.top, size));
    double legendTop = 70;
    if (size != 0) {
        const Scale scale{layout.top, BarHeight / size};
        canvas.body += "  <g class=\"cassette\">\n";
        canvas.Rectangle(BarLeft, BarTop, BarWidth, BarHeight, Styles[Free].fill,
                         " class=\"cassette\" stroke=\"#000\"");
        canvas.body += "  </g>\n";
        AxisDraw(canvas, layout, scale);
        std::vector<ColumnLabel> column;
        for (const auto& band : layout.bands) {
            BandDraw(canvas, band, scale, !Overlaps(band, layout.bands), column);
        }
        for (const auto& band : layout.protectedRanges) ProtectDraw(canvas, band, scale, column);
        ColumnDraw(canvas, column);
        legendTop = canvas.bottom + 30;
    }
    LegendDraw(canvas, layout, legendTop);
    const int width = static_cast<int>(canvas.right + Margin + 0.999);
    const int height = static_cast<int>(canvas.bottom + Margin + 0.999);
    return fmt::format(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
               "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\">\n"
               "  <title>{2}</title>\n"
               "  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n",
               width, height, XmlEscape(title)) +
           Definitions + canvas.body + "</svg>\n";
}
