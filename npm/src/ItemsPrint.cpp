// The item printer's path of the package: a file of the module's own memory
// file system stands for the tool's standard output.
#include "ItemsPrint.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "ConvertItems.h"
#include "ItemPrinter.h"

namespace {

constexpr const char* PrintPath = "/kocpu-items.jsonl";

class ItemRecordReader {
public:
    explicit ItemRecordReader(std::string_view bytes) : bytes_(bytes) {}
    bool More() const { return at_ + sizeof(double) <= bytes_.size(); }
    double Number() { return Read<double>(); }
    uint32_t Count() { return Read<uint32_t>(); }
    std::string_view Text() {
        const size_t length = std::min<size_t>(Count(), bytes_.size() - at_);
        const std::string_view text = bytes_.substr(at_, length);
        at_ += length;
        return text;
    }

private:
    // A value of the record at the cursor; 0 once the bytes run out.
    template <typename Value>
    Value Read() {
        Value value = 0;
        if (at_ + sizeof value <= bytes_.size()) {
            std::memcpy(&value, bytes_.data() + at_, sizeof value);
        }
        at_ = std::min(bytes_.size(), at_ + sizeof value);
        return value;
    }

    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

bool ItemsPrint(KoCommunicationCPU* cpu, std::string_view items,
                const std::vector<std::string>& names, const std::string& file, bool strict,
                int32_t count, std::string& out) {
    const int descriptor = ::open(PrintPath, O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0) return false;
    {
        OutputStream stream(descriptor);
        ItemPrinter printer(stream, OutputFormat::JsonText, false, names);
        ConvertItems convert(cpu, count, strict, InJson);
        ItemRecordReader reader(items);
        std::vector<std::string> columns;
        FaultMark mark;
        while (reader.More()) {
            TagItem tag;
            tag.line = static_cast<int64_t>(reader.Number());
            tag.designation = reader.Text();
            tag.fault = reader.Text();
            tag.warning = reader.Text();
            const uint32_t columnCount = reader.Count();
            columns.resize(std::min<size_t>(columnCount, items.size()));
            for (std::string& column : columns) column.assign(reader.Text());
            tag.file = file;
            tag.columns = names.empty() ? nullptr : &columns;
            mark = FaultMark{};
            const ItemVerdict verdict = convert.Handle(tag, convert.fields_, mark);
            printer.Print(convert.fields_, verdict.accepted, mark, tag.columns);
        }
        printer.Flush();
    }
    const off_t size = ::lseek(descriptor, 0, SEEK_END);
    bool read = size >= 0 && ::lseek(descriptor, 0, SEEK_SET) == 0;
    if (read) {
        out.resize(static_cast<size_t>(size));
        read = ::read(descriptor, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    }
    ::close(descriptor);
    ::unlink(PrintPath);
    return read;
}
