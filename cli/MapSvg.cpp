// The cassette picture. Every address comes from the object's own answers;
// the protected ranges are found by asking WriteProtectCheck page by page.
#include "MapSvg.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "AreaQueries.h"

namespace {

constexpr uint32_t CassetteBase = 0x20000;
constexpr uint32_t BlockLength = 0x4000;
// Probe step; every protect range boundary inside the cassette is a multiple.
constexpr uint32_t ProtectPage = 0x400;
constexpr double PictureHeight = 880;
constexpr double Top = 50;
constexpr double BarLeft = 150;
constexpr double BarWidth = 220;

struct Band {
    std::string name;
    uint32_t first;
    uint32_t length;
    const char* colour;
};

struct Layout {
    uint32_t top;
    std::vector<Band> bands;
    std::vector<Band> protectedRanges;
};

void BandAdd(Layout& layout, std::string name, uint32_t first, uint64_t length,
             const char* colour) {
    if (length == 0 || first < CassetteBase || first + length > layout.top) return;
    layout.bands.push_back({std::move(name), first, static_cast<uint32_t>(length), colour});
}

// Parameters, programs and micon programs, from the bottom up.
uint32_t BottomAreasAdd(KoCommunicationCPU* cpu, Layout& layout) {
    uint32_t micon = 0;
    uint32_t flag = 0;
    BandAdd(layout, "parameters", ParameterAddressGet(cpu), 4096, "#9ecae1");
    BandAdd(layout, "main program", MainProgramAddressGet(cpu), 2ull * MainProgramSizeGet(cpu),
            "#6baed6");
    if (MainMiconAddressGet(cpu, &micon, &flag) == 0) {
        BandAdd(layout, "main micon program", micon, MainMiconSizeGet(cpu), "#4292c6");
    }
    BandAdd(layout, "sub program 1", Sub1ProgramAddressGet(cpu), 2ull * Sub1ProgramSizeGet(cpu),
            "#6baed6");
    if (Sub1MiconAddressGet(cpu, &micon, &flag) == 0) {
        BandAdd(layout, "sub 1 micon program", micon, Sub1MiconSizeGet(cpu), "#4292c6");
    }
    uint32_t end = CassetteBase;
    for (const auto& band : layout.bands) end = std::max(end, band.first + band.length);
    return end;
}

// Comments, file registers, status latch and sampling trace, from the top down;
// returns the lowest of them, where block 1 ends.
uint32_t TopAreasAdd(KoCommunicationCPU* cpu, Layout& layout) {
    const uint32_t trace = SamplingTraceAddressGet(cpu);
    if (trace == ResultAreaNotAvailable) return 0;
    BandAdd(layout, "comments", CommentAddressGet(cpu), 2ull * CommentSizeGet(cpu), "#fdae6b");
    BandAdd(layout, "file registers", FileRegisterAddressGet(cpu), 2ull * FileRSizeGet(cpu),
            "#fd8d3c");
    BandAdd(layout, "status latch file registers", StatusLatchFileRAddressGet(cpu),
            2ull * StatusLatchFileRSizeGet(cpu), "#e6550d");
    BandAdd(layout, "status latch data", StatusLatchDataAddressGet(cpu),
            StatusLatchDataSizeGet(cpu), "#a1d99b");
    BandAdd(layout, "sampling trace", trace, SamplingTraceSizeGet(cpu), "#74c476");
    return trace;
}

void BlocksAdd(Layout& layout, uint32_t bottomEnd, uint32_t blocksEnd) {
    for (uint32_t block = 1; block <= 9 && blocksEnd >= bottomEnd + block * BlockLength; ++block) {
        BandAdd(layout, fmt::format("extended file register block {}", block),
                blocksEnd - block * BlockLength, BlockLength, "#bcbddc");
    }
}

void ProtectedRangesAdd(KoCommunicationCPU* cpu, Layout& layout) {
    for (uint32_t page = CassetteBase; page < layout.top; page += ProtectPage) {
        const auto first = static_cast<int32_t>(page);
        if (WriteProtectCheck(cpu, first, first + ProtectPage - 1) != ResultWriteProtected) {
            continue;
        }
        auto& ranges = layout.protectedRanges;
        if (!ranges.empty() && ranges.back().first + ranges.back().length == page) {
            ranges.back().length += ProtectPage;
        } else {
            ranges.push_back({"write protected", page, ProtectPage, "#de2d26"});
        }
    }
}

Layout LayoutGet(KoCommunicationCPU* cpu) {
    Layout layout{CassetteBase + CasetSizeGet(cpu), {}, {}};
    const uint32_t bottomEnd = BottomAreasAdd(cpu, layout);
    const uint32_t blocksEnd = TopAreasAdd(cpu, layout);
    BlocksAdd(layout, bottomEnd, blocksEnd);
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

struct Scale {
    uint32_t top;
    double pixelsPerByte;
    double Y(uint32_t address) const { return Top + (top - address) * pixelsPerByte; }
};

std::string BandSvg(const Band& band, const Scale& scale) {
    const double y = scale.Y(band.first + band.length);
    const double height = band.length * scale.pixelsPerByte;
    return fmt::format(
        "  <g class=\"area\">\n"
        "    <rect x=\"{}\" y=\"{:.1f}\" width=\"{}\" height=\"{:.1f}\" fill=\"{}\" "
        "stroke=\"#333\" stroke-width=\"0.5\"/>\n"
        "    <text x=\"{}\" y=\"{:.1f}\" font-size=\"11\">{} 0x{:06X}-0x{:06X}</text>\n"
        "  </g>\n",
        BarLeft, y, BarWidth, height, band.colour, BarLeft + BarWidth + 10, y + height / 2 + 4,
        band.name, band.first, band.first + band.length - 1);
}

std::string ProtectSvg(const Band& band, const Scale& scale) {
    const double y = scale.Y(band.first + band.length);
    return fmt::format(
        "  <g class=\"protected\">\n"
        "    <rect x=\"{}\" y=\"{:.1f}\" width=\"14\" height=\"{:.1f}\" fill=\"{}\"/>\n"
        "    <text x=\"{}\" y=\"{:.1f}\" font-size=\"10\" fill=\"{}\" "
        "text-anchor=\"end\">protected 0x{:06X}-0x{:06X}</text>\n"
        "  </g>\n",
        BarLeft - 18, y, band.length * scale.pixelsPerByte, band.colour, BarLeft - 22, y + 10,
        band.colour, band.first, band.first + band.length - 1);
}

std::string ScaleSvg(const Scale& scale) {
    std::string text;
    for (uint32_t address = CassetteBase; address <= scale.top; address += BlockLength) {
        text += fmt::format(
            "  <line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#999\"/>\n",
            BarLeft + BarWidth, scale.Y(address), BarLeft + BarWidth + 5, scale.Y(address));
    }
    return text;
}

}  // namespace

std::string CassetteSvgMake(KoCommunicationCPU* cpu, const std::string& titleText) {
    const std::string title = XmlEscape(titleText);
    const Layout layout = LayoutGet(cpu);
    const uint32_t size = layout.top - CassetteBase;
    std::string svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"760\" height=\"{}\" "
        "font-family=\"sans-serif\">\n"
        "  <title>{}</title>\n"
        "  <text x=\"10\" y=\"24\" font-size=\"15\">{}: memory cassette 0x{:06X}-0x{:06X} "
        "({} bytes)</text>\n",
        static_cast<int>(PictureHeight + 2 * Top), title, title, CassetteBase, layout.top, size);
    if (size == 0) return svg + "</svg>\n";
    const Scale scale{layout.top, PictureHeight / size};
    svg += fmt::format(
        "  <rect class=\"cassette\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#f7f7f7\" "
        "stroke=\"#000\"/>\n",
        BarLeft, Top, BarWidth, PictureHeight);
    svg += ScaleSvg(scale);
    for (const auto& band : layout.bands) svg += BandSvg(band, scale);
    for (const auto& band : layout.protectedRanges) svg += ProtectSvg(band, scale);
    return svg + "</svg>\n";
}
