// The kocpu._kocpu extension: the CPU object, its designation calls, the
// batch with its columns, the memory map and the value objects, over the
// exported interface and the profile library the tool uses.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "AreaQueries.h"
#include "Designations.h"
#include "ExtendedBlocks.h"
#include "Families.h"
#include "ProfileLoad.h"
#include "ProtectCheck.h"
#include "TypeWordText.h"
#include "Values.h"

namespace {

// ---- Value objects ---------------------------------------------------------

struct Conversion {};
// Like the tags around it, this struct holds no data. It selects a ValueFields specialisation and
// a ValueType, and the values themselves live in the Python object that Make returns.
struct Diagnosis {};
struct Location {};
struct Area {};
struct Block {};
struct DeviceCode {};

}  // namespace

// clang-format off
// name           doc                                                             hex digits
template <> struct ValueFields<Conversion> {
    static constexpr std::array<FieldName, 9> names{{
        {"designation", "The designation as it was given (str or bytes).",            0},
        {"address",     "Byte address of the device in the CPU memory (24 bits).",     6},
        {"type",        "The device type word: unit, digit count or bit number, form.", 8},
        {"unit",        "'bit' or 'word'.",                                            0},
        {"form",        "'plain', 'K1' to 'K8' (digit designation) or '.0' to '.F' (bit of a word).", 0},
        {"number",      "The device number.",                                          0},
        {"name",        "The normalised device name (D for D9000, though SD is used).", 0},
        {"radix",       "Radix of the device number in the designation: 10 or 16.",    0},
        {"accepted",    "Always True, as on a Diagnosis of an accepted designation.",  0},
    }};
};
template <> struct ValueFields<Diagnosis> {
    // DiagnosisMake fills these eleven fields by position, ending with accepted, which it derives
    // from the result code and not from the reason.
    static constexpr std::array<FieldName, 11> names{{
        {"designation", "The designation as it was given (str or bytes).",             0},
        {"result",      "The result code; 0 when the designation is accepted.",        7},
        {"result_name", "Name of the result code, e.g. 'ResultDeviceNameError'.",      0},
        {"reason",      "Reason number (kocpu.REASONS); 0 when accepted, None when the module gives none.", 0},
        {"reason_name", "Name of the reason, e.g. 'ReasonLowerCase'; None with no reason.", 0},
        {"position",    "Offset of the first character at fault (characters of a str, bytes of a bytes), or None.", 0},
        {"length",      "Characters (or bytes) at fault; 0 when position is None.",    0},
        {"message",     "One English sentence on what the designation is or what is wrong.", 0},
        {"suggestion",  "An accepted designation close to the text, or None.",         0},
        {"available",   "With ResultDevicePointsError: the points that still fit; else None.", 0},
        {"accepted",    "True when the designation converts.",                         0},
    }};
};
template <> struct ValueFields<Location> {
    // Where fills these by position, one Location for each entry the module reports.
    static constexpr std::array<FieldName, 6> names{{
        {"designation", "Designation of the first point the byte holds.",              0},
        {"number",      "Number of that point.",                                       0},
        {"points",      "Points the byte holds: up to 8 of a bit device, 1 of a word device.", 0},
        {"byte_offset", "Word device: 0 the low byte of the point, 1 the high byte.",   0},
        {"unit",        "'bit' or 'word'.",                                            0},
        {"radix",       "Radix of the number in the designation: 10 or 16.",           0},
    }};
};
template <> struct ValueFields<Area> {
    // MemoryMap fills these by position. Address, size, unit and present are worked out
    // separately, so one can be None while another has a value.
    static constexpr std::array<FieldName, 6> names{{
        {"name",    "The memory area, e.g. 'main program'.",                           0},
        {"query",   "The export that answers for it, e.g. 'MainProgramAddressGet'.",    0},
        {"address", "Start address, or None when the area has none here.",             6},
        {"size",    "Size in the unit below, or None when the family gives none.",     0},
        {"unit",    "Unit of the size ('bytes', 'words', ...), or None.",              0},
        {"present", "Whether the area exists on the CPU in use; None when not known.", 0},
    }};
};
template <> struct ValueFields<Block> {
    // Blocks fills these by position for all 256 blocks. A block whose designation is refused
    // still gets an object, with the refusal in result.
    static constexpr std::array<FieldName, 6> names{{
        {"number",      "Extended file register block number, 1 to 256.",              0},
        {"address",     "Start address of the block, or None.",                        6},
        {"designation", "The designation of its first register, ERk\\R0.",             0},
        {"result",      "Result code of converting that designation.",                 7},
        {"result_name", "Name of the result code.",                                    0},
        {"map",         "'present', 'absent' or 'excluded' in the block map; None without a map.", 0},
    }};
};
template <> struct ValueFields<DeviceCode> {
    // DeviceCodeGet fills these by position. The text may be None although the code is valid, as
    // the two come from separate calls.
    static constexpr std::array<FieldName, 2> names{{
        {"text", "The designation text the record renders to, or None.",               0},
        {"code", "The model's device code of the device.",                             4},
    }};
};
// clang-format on

std::string HexText(uint64_t value, int digits) {
    // A 64-bit value needs at most 16 hex digits, so with the prefix and the closing NUL 19
    // characters are enough for widths up to 16. The width is a minimum, not a limit: 0x1A with 6
    // digits gives 0x00001A, and 0xFFFF with 0 digits gives 0xFFFF.
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

namespace {

// ---- Errors: the classes live in kocpu._errors ------------------------------

py::object ErrorClassGet(const char* name) {
    // The class is looked up at the moment of raising, so no reference to it has to be kept here.
    // Once the module is loaded the import is a lookup in Python's module table.
    return py::module_::import("kocpu._errors").attr(name);
}

// Takes a finished exception instance, not a class with arguments. The instance becomes the
// current Python error under its own type, and error_already_set then picks that error up and
// carries it through the C++ frames, so their destructors run before Python sees it.
[[noreturn]] void ErrorRaise(const py::object& error) {
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    throw py::error_already_set();
}

// Raises KocpuError with the text and the numeric result, so a Python caller can test the code
// without reading the message.
[[noreturn]] void ResultRaise(const std::string& message, uint32_t result) {
    ErrorRaise(ErrorClassGet("KocpuError")(message, result));
}

// A code without a name gives None rather than an empty str. The module also exports this function
// as _result_name.
py::object ResultNameGet(uint32_t result) {
    const std::string name = ResultCodeNameGet(result);
    if (name.empty()) return py::none();
    return py::str(name);
}

// ---- Designation texts -----------------------------------------------------

std::string TypeNameGet(py::handle object) {
    return py::str(py::type::handle_of(object).attr("__name__")).cast<std::string>();
}

// The bytes the module reads for a designation: the UTF-8 of a str (a lone
// surrogate kept as its three bytes, which no designation holds), or the bytes
// themselves. keep holds whatever owns the bytes, when it is not the item.
std::string_view TextViewGet(py::handle item, py::object& keep) {
    if (PyUnicode_Check(item.ptr())) {
        // Text that is all ASCII is its own UTF-8, read in place.
        if (PyUnicode_IS_COMPACT_ASCII(item.ptr())) {
            return {static_cast<const char*>(PyUnicode_DATA(item.ptr())),
                    static_cast<size_t>(PyUnicode_GET_LENGTH(item.ptr()))};
        }
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(item.ptr(), &size);
        if (data != nullptr) return {data, static_cast<size_t>(size)};
        PyErr_Clear();
        keep = py::reinterpret_steal<py::object>(
            PyUnicode_AsEncodedString(item.ptr(), "utf-8", "surrogatepass"));
        if (!keep) throw py::error_already_set();
        item = keep;
    }
    if (PyBytes_Check(item.ptr())) {
        return {PyBytes_AS_STRING(item.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(item.ptr()))};
    }
    throw py::type_error("a designation is str or bytes, not " + TypeNameGet(item));
}

// Turns the Python count into the module's form: None becomes -1, which stands for no count check,
// so a negative number from the caller has to be refused rather than passed on.
int32_t CountGet(const py::object& count) {
    if (count.is_none()) return -1;
    // In Python bool is a subclass of int, so without the second test True would pass as a count
    // of 1.
    if (!py::isinstance<py::int_>(count) || py::isinstance<py::bool_>(count)) {
        throw py::type_error("count is an int or None");
    }
    // Read wider than the int32_t it ends up in, so that 2147483648 is seen as too large and
    // refused, where a direct narrowing would turn it into a negative count.
    const auto value = count.cast<long long>();
    if (value < 0 || value > std::numeric_limits<int32_t>::max()) {
        throw py::value_error("count is 0 to 2147483647, or None for no count check");
    }
    return static_cast<int32_t>(value);
}

// Checks an int argument against 0 to limit and names it in the error. The limit must not exceed
// 0xFFFFFFFF, as the result is a uint32_t.
uint32_t UnsignedGet(const py::object& number, const char* what, uint64_t limit) {
    if (!py::isinstance<py::int_>(number) || py::isinstance<py::bool_>(number)) {
        throw py::type_error(std::string(what) + " is an int");
    }
    // The comparison is made between Python ints, which have no fixed width. A value such as 2 to
    // the power 70 is therefore compared correctly and gives the range error, before the cast to
    // 32 bits is tried.
    const py::int_ value(number);
    if (value < py::int_(0) || value > py::int_(limit)) {
        throw py::value_error(std::string(what) + " is 0 to " + HexText(limit, 0));
    }
    return value.cast<uint32_t>();
}

// A byte offset in the module's text as an offset in what the user gave: the
// characters of a str (UTF-8 continuation bytes start no character).
py::object OffsetGet(py::handle designation, std::string_view bytes, int32_t offset) {
    // For bytes the module's offset already counts what the user gave, so it is returned as it is.
    if (!PyUnicode_Check(designation.ptr())) return py::int_(offset);
    int32_t characters = 0;
    // The offset must not be negative, which DiagnosisMake ensures by testing the position first.
    // An offset past the end is held to the size of the text.
    const auto end = std::min<size_t>(static_cast<size_t>(offset), bytes.size());
    for (size_t index = 0; index < end; ++index) {
        // Bytes of the form 10xxxxxx continue a character; the others start one. For the str "éX",
        // bytes C3 A9 58, offset 2 counts C3, skips A9 and gives 1, the index of X. A surrogate
        // kept as three bytes counts once in the same way.
        if ((static_cast<uint8_t>(bytes[index]) & 0xC0) != 0x80) ++characters;
    }
    return py::int_(characters);
}

py::object TextDecode(const std::string& text) {
    // Bytes that are not valid UTF-8 become the replacement character instead of raising, so a
    // text from the module can be shown whatever it holds.
    return py::reinterpret_steal<py::object>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

// A message that may hold a file name's bytes: what is not UTF-8 shows as
// \xNN escapes, never as an error of its own.
py::object MessageDecode(std::string_view text) {
    PyObject* message =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "backslashreplace");
    if (message == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(message);
}

// A file name as the os module gives one back: the file system's encoding,
// with undecodable bytes as surrogates, so that os.fsencode restores them.
py::object FileNameDecode(const std::string& path) {
    PyObject* name =
        PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size()));
    if (name == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(name);
}

// The unit, form and name strings of a conversion are few and repeat from
// one designation to the next: each is made once and shared from then on, so
// a conversion allocates no string. The caches are read and filled under the
// interpreter lock and live as long as the process.
template <typename TextMake>
py::object StringShared(PyObject*& cached, TextMake textMake) {
    // The slot is passed by reference and starts out null. textMake runs on the first use alone;
    // later calls cost a test and a reference count.
    if (cached == nullptr) {
        const std::string text = textMake();
        cached = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
        // The slot is still null here, so a failed attempt leaves nothing behind and the next call
        // tries again.
        if (cached == nullptr) throw py::error_already_set();
        // Interning may swap the pointer for an equal string that Python already holds, which is
        // why the slot's address is passed. The slot keeps its own reference and never gives it
        // up.
        PyUnicode_InternInPlace(&cached);
    }
    // The caller gets a reference of its own. Stealing the slot's would let the string be freed
    // while the cache still points to it.
    return py::reinterpret_borrow<py::object>(cached);
}

py::object UnitStringGet(int32_t type) {
    static std::array<PyObject*, 256> units{};
    return StringShared(units[KOCPU_TYPE_UNIT(type)], [type] {
        std::string scratch;
        return std::string(UnitText(type, scratch));
    });
}

py::object FormStringGet(int32_t type) {
    // Forms 0 to 2 (plain, digit, bit of a word) by their digit count or bit
    // number; another form is not cached.
    static std::array<std::array<PyObject*, 256>, 3> forms{};
    const size_t form = KOCPU_TYPE_FORM(type);
    std::string scratch;
    if (form >= forms.size()) return py::str(std::string(FormText(type, scratch)));
    return StringShared(forms[form][KOCPU_TYPE_VALUE(type)],
                        [type, &scratch] { return std::string(FormText(type, scratch)); });
}

py::object NameStringGet(const std::string& name) {
    // The device names of the families: a few dozen short names.
    struct SharedName {
        // The key, compared as the module's bytes before anything is decoded.
        std::string text;
        // The cache slot StringShared fills: null until the string is first made, then an owned
        // reference that is not released.
        PyObject* string;
    };
    // Bounds both the memory the cache can take and the length of the linear search below.
    constexpr size_t NameCacheSize = 128;
    static std::vector<SharedName> names;
    for (SharedName& shared : names) {
        // Also the way a half-made entry recovers: if making its string failed earlier, the slot
        // is still null and is filled now.
        if (shared.text == name) return StringShared(shared.string, [&] { return name; });
    }
    // With 128 names stored, a further name gets a fresh string on each call. The result is equal,
    // just not shared.
    if (names.size() == NameCacheSize) return TextDecode(name);
    names.push_back({name, nullptr});
    // The slot is taken from the vector after the push, because growing it may move the entries
    // and leave an earlier reference dangling.
    return StringShared(names.back().string, [&] { return name; });
}

py::object ConversionMake(py::handle designation, const ConversionFacts& facts) {
    return ValueType<Conversion>::Make(
        {py::reinterpret_borrow<py::object>(designation), py::int_(facts.address),
         py::int_(static_cast<uint32_t>(facts.type)), UnitStringGet(facts.type),
         FormStringGet(facts.type), py::int_(facts.number), NameStringGet(facts.name),
         py::int_(facts.radix), py::bool_(true)});
}

py::object DiagnosisMake(py::handle designation, std::string_view bytes,
                         const DiagnosisFacts& facts) {
    // A position of -1 means that no place in the text is at fault. Position then becomes None and
    // length 0, and OffsetGet is not called with a negative offset.
    const bool placed = facts.position >= 0;
    py::object reasonName = py::none();
    // Two cases end in None for the name: the module gave no reason at all, or it gave a number
    // that has no name.
    if (facts.reason) {
        const std::string name = DesignationReasonNameGet(*facts.reason);
        if (!name.empty()) reasonName = py::str(name);
    }
    // bytes must be the same view the diagnosis was made from, since the position counts its
    // bytes.
    const py::object position =
        placed ? OffsetGet(designation, bytes, facts.position) : py::object(py::none());
    // The length is converted as the distance between two offsets, because a byte length does not
    // map to characters by itself. For "éX" with position 0 and length 2 in bytes, the end offset
    // converts to 1 and the start to 0, so the length is 1 character.
    const py::object length =
        placed ? py::int_(OffsetGet(designation, bytes, facts.position + facts.length).cast<int>() -
                          position.cast<int>())
               : py::int_(0);
    return ValueType<Diagnosis>::Make(
        {py::reinterpret_borrow<py::object>(designation), py::int_(facts.result),
         ResultNameGet(facts.result),
         facts.reason ? py::object(py::int_(*facts.reason)) : py::object(py::none()), reasonName,
         position, length, TextDecode(facts.message),
         facts.suggestion ? TextDecode(*facts.suggestion) : py::object(py::none()),
         facts.available ? py::object(py::int_(*facts.available)) : py::object(py::none()),
         py::bool_(facts.result == 0)});
}

// The exception receives the whole Diagnosis as its one argument, so a handler has the same facts
// that diagnose would return.
[[noreturn]] void DesignationRaise(const py::object& diagnosis) {
    ErrorRaise(ErrorClassGet("DesignationError")(diagnosis));
}

// ---- The batch ---------------------------------------------------------------

// The four columns of a batch, in this order: each an array.array of 32-bit
// items, 'I' unsigned and 'i' signed.
enum class ColumnName : uint8_t { Results, Addresses, Types, Numbers };
constexpr std::array<const char*, 4> ColumnTypeCodes{"I", "I", "i", "i"};
static_assert(sizeof(unsigned int) == 4 && sizeof(int) == 4,
              "the array type codes I and i are the columns' 32-bit items");

struct BatchData {
    CpuShared cpu;
    py::tuple items;  // the designations as given
    int32_t count = -1;
    // The arrays handed out as they are: the caller may keep, change or hand
    // them on, as no item is built from them.
    std::array<py::object, 4> columns;
    size_t accepted = 0;
};

// The columns' memory, writable while convert_many fills it: the arrays are
// new and no one else holds them yet, so the conversion writes them without
// the interpreter lock. Released before the batch is handed out, after which
// an array may be resized like any other.
class ColumnBuffers {
public:
    explicit ColumnBuffers(const std::array<py::object, 4>& columns) {
        for (size_t index = 0; index < columns.size(); ++index) {
            if (PyObject_GetBuffer(columns[index].ptr(), &views_[index], PyBUF_WRITABLE) != 0) {
                Release();
                throw py::error_already_set();
            }
            held_ = index + 1;
        }
    }
    ColumnBuffers(const ColumnBuffers&) = delete;
    ColumnBuffers& operator=(const ColumnBuffers&) = delete;
    ~ColumnBuffers() { Release(); }

    BatchColumns Get() const {
        return {static_cast<uint32_t*>(views_[0].buf), static_cast<uint32_t*>(views_[1].buf),
                static_cast<int32_t*>(views_[2].buf), static_cast<int32_t*>(views_[3].buf)};
    }

private:
    void Release() {
        for (size_t index = 0; index < held_; ++index) PyBuffer_Release(&views_[index]);
        held_ = 0;
    }
    std::array<Py_buffer, 4> views_{};
    size_t held_ = 0;
};

class Batch {
public:
    explicit Batch(std::shared_ptr<BatchData> data) : data_(std::move(data)) {}

    size_t Size() const { return data_->items.size(); }

    // An item is built when it is read, from its designation again: a
    // Conversion for an accepted designation, a Diagnosis for a refused one.
    // The same text on the same CPU object with the same count converts as
    // it did in the batch.
    py::object ItemGet(py::ssize_t index) const {
        const auto size = static_cast<py::ssize_t>(Size());
        if (index < 0) index += size;
        if (index < 0 || index >= size) throw py::index_error("batch index out of range");
        const py::handle designation = PyTuple_GET_ITEM(data_->items.ptr(), index);
        // Each item was read as text when the batch was made, so it reads again.
        py::object keep;
        const std::string_view text = TextViewGet(designation, keep);
        const ConversionFacts facts = DesignationConvert(data_->cpu.get(), text, data_->count);
        if (facts.result == 0) return ConversionMake(designation, facts);
        return DiagnosisMake(designation, text,
                             DesignationDiagnose(data_->cpu.get(), text, data_->count, false));
    }

    py::object ColumnGet(ColumnName name) const {
        return data_->columns[static_cast<size_t>(name)];
    }

    size_t AcceptedCount() const { return data_->accepted; }

private:
    std::shared_ptr<BatchData> data_;
};

// The iterator over a batch's items: a plain extension type whose next is
// one item build, without a call through the binding library per item. It
// holds the batch object, which keeps the Batch it reads alive.
struct BatchIterator {
    // The object header has to come first, since the functions below cast between PyObject* and
    // BatchIterator*. batch is an owned reference, dropped when the items run out or when the
    // iterator is freed, whichever comes first.
    PyObject_HEAD PyObject* batch;
    // Points into the object that batch holds, so it must not be used once batch is released. Null
    // marks an iterator that has finished.
    const Batch* items;
    // Index of the item the next call builds, counted from 0.
    py::ssize_t next;
};

// Filled in and made ready when the module loads (BatchIteratorBind).
PyTypeObject BatchIteratorType{};

PyObject* BatchIteratorNext(PyObject* object) {
    auto* iterator = reinterpret_cast<BatchIterator*>(object);
    // A finished iterator stays finished: calling it again returns null with no exception set,
    // which Python reads as the end.
    if (iterator->items == nullptr) return nullptr;
    if (iterator->next >= static_cast<py::ssize_t>(iterator->items->Size())) {
        // Cleared before the reference is dropped, because dropping it may free the Batch this
        // points to. Letting go here also means that a finished iterator still held somewhere does
        // not keep a large batch in memory.
        iterator->items = nullptr;
        Py_CLEAR(iterator->batch);
        return nullptr;  // exhausted: no exception set ends the iteration
    }
    try {
        // The index moves on before the item is built, so if building raises, the next call
        // continues with the following item instead of meeting the same error again. release
        // passes the new reference to the interpreter.
        return iterator->items->ItemGet(iterator->next++).release().ptr();
    } catch (py::error_already_set& error) {
        // Puts the Python error back as the current one. This handler and the one for bad_alloc
        // stand before the general one, since both types derive from std::exception and would
        // otherwise end as RuntimeError. No C++ exception may leave this function, as its caller
        // is C code.
        error.restore();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

void BatchIteratorDealloc(PyObject* object) {
    // The reference is already null if the iterator ran to its end, and Py_CLEAR accepts that.
    Py_CLEAR(reinterpret_cast<BatchIterator*>(object)->batch);
    // tp_free is not set by hand: PyType_Ready fills it in by inheritance, to match the allocation
    // in BatchIteratorMake.
    Py_TYPE(object)->tp_free(object);
}

// A static type of the module: Python makes no instances of it (it has no
// new), and only a Batch's __iter__ hands one out.
void BatchIteratorBind(py::module_& module) {
    PyTypeObject& type = BatchIteratorType;
    // The type object starts as all zeros, so its reference count has to be set by hand, as the
    // usual header macro would do for a static type.
    Py_SET_REFCNT(reinterpret_cast<PyObject*>(&type), 1);
    type.tp_name = "kocpu._kocpu._BatchIterator";
    type.tp_basicsize = sizeof(BatchIterator);
    // The collector flag is not set, so iterators are not tracked for reference cycles and need no
    // traverse function.
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "An iterator over the items of a Batch.";
    // An iterator returns itself from iter(), so a for loop can take one that is already partly
    // used up.
    type.tp_iter = PyObject_SelfIter;
    type.tp_iternext = BatchIteratorNext;
    type.tp_dealloc = BatchIteratorDealloc;
    // Fills in the inherited slots and must succeed before the first iterator is allocated. A
    // failure here makes the import fail with Python's own error.
    if (PyType_Ready(&type) < 0) throw py::error_already_set();
    module.add_object("_BatchIterator", reinterpret_cast<PyObject*>(&type));
}

// The C++ object of a bound instance; the method's descriptor has checked
// its type, but an object made by __new__ alone holds none. Every method
// reaches its object through here, never through the binding's own casts.
template <typename Object>
Object& SelfGet(PyObject* self) {
    const auto holder = reinterpret_cast<py::detail::instance*>(self)->get_value_and_holder();
    // An instance made by Batch.__new__(Batch) passes a type check but its __init__ never ran, so
    // there is no C++ object to refer to. It gets a TypeError instead of a reference to nothing.
    if (!holder.holder_constructed()) {
        throw py::type_error("the object was never initialised; make it with its class");
    }
    // The lookup needs the type as it was bound, so const is removed for it and comes back through
    // the return type. The reference is good while the Python object lives.
    return *holder.template value_ptr<std::remove_const_t<Object>>();
}
template <typename Object>
Object& SelfGet(py::handle self) {
    // Convenience form for the lambdas and functions bound through the library, which receive a
    // handle.
    return SelfGet<Object>(self.ptr());
}

py::object BatchIteratorMake(const py::object& batch) {
    PyObject* object = PyType_GenericAlloc(&BatchIteratorType, 0);
    if (object == nullptr) throw py::error_already_set();
    auto* iterator = reinterpret_cast<BatchIterator*>(object);
    // The iterator's own reference, given back by Py_CLEAR in BatchIteratorNext or
    // BatchIteratorDealloc.
    iterator->batch = batch.inc_ref().ptr();
    // A plain pointer is enough, as the reference taken above keeps its target alive.
    iterator->items = &SelfGet<const Batch>(batch);
    iterator->next = 0;
    // Takes over the one reference the allocation returned. Borrowing would add a second that
    // nobody releases.
    return py::reinterpret_steal<py::object>(object);
}

// ---- The CPU object ---------------------------------------------------------

KoCommunicationCPU* RadixCpuGet() {
    // Digit text reads the same on every family; one object serves the
    // module-level function for the life of the process.
    static KoCommunicationCPU* const cpu = CommunicationCPUWren();
    // Made on the first call, as a function-local static. It comes straight from the factory and
    // not from CpuSharedCreate, so _live_objects does not count it.
    return cpu;
}

class Cpu {
public:
    explicit Cpu(Profile profile) : profile_(std::move(profile)), cpu_(CpuSharedCreate(profile_)) {}

    static Cpu FamilyCreate(const py::object& family) {
        const std::string families(FamilyNamesText());
        if (!PyUnicode_Check(family.ptr())) {
            throw py::type_error("the family is a str, one of " + families + "; not " +
                                 TypeNameGet(family));
        }
        py::object keep;
        const Family* found = FamilyFind(TextViewGet(family, keep));
        if (found == nullptr) {
            ErrorRaise(ErrorClassGet("FamilyError")(
                py::str("unknown family {!r}; the families are {}").format(family, families)));
        }
        return Cpu(ProfileLoaded([&] { return ProfileDefaultGet(*found); }));
    }

    // path: anything os.fsencode takes (str, bytes or a path-like object).
    static Cpu ProfileCreate(const py::object& path) {
        const py::bytes encoded = py::module_::import("os").attr("fsencode")(path);
        const std::string file(encoded);
        if (file.find('\0') != std::string::npos) {
            throw py::value_error("the profile path holds a NUL character");
        }
        return Cpu(ProfileLoaded([&] { return ProfileFileLoad(file); }));
    }

    KoCommunicationCPU* Get() const {
        // No module call has failed at this point, so the KocpuError carries the success code and
        // the message tells what happened.
        if (!cpu_) ResultRaise("the CPU object is closed", ResultSuccess);
        // Lends the pointer without a share in it. Code that must outlast a Close, such as a
        // batch, takes SharedGet instead.
        return cpu_.get();
    }
    // Gives up this Cpu's share, and the object is deleted when no batch holds another. Resetting
    // an empty pointer does nothing, so close() inside a with block and the exit after it do not
    // clash.
    void Close() { cpu_.reset(); }
    bool Closed() const { return !cpu_; }
    const Profile& ProfileGet() const { return profile_; }
    const CpuShared& SharedGet() const {
        // Called for its check alone: a closed Cpu raises here instead of handing out an empty
        // share.
        Get();
        return cpu_;
    }

    py::dict SettingsGet() const {
        py::dict settings;
        // The family sits at the top level, next to the section dicts, since it is no key of a
        // section.
        settings["family"] = py::str(std::string(profile_.family->name));
        const auto keys = ProfileKeysGet();
        for (size_t index = 0; index < keys.size(); ++index) {
            const ProfileKey& key = keys[index];
            // Keys that do not apply to this profile are left out, not shown with a default.
            if (!ProfileKeyApplies(profile_, key)) continue;
            const py::str section(std::string(key.section));
            // A section appears with its first key that applies, so no empty section is returned.
            if (!settings.contains(section)) settings[section] = py::dict();
            const SettingValue setting = ProfileSettingGet(profile_, index);
            py::object value;
            if (const auto* flag = std::get_if<bool>(&setting)) {
                value = py::bool_(*flag);
            } else if (const auto* blocks = std::get_if<std::span<const uint32_t>>(&setting)) {
                // The span points into the profile. Copying it gives Python a list of its own,
                // which can be changed without touching the settings.
                value = py::cast(std::vector<uint32_t>(blocks->begin(), blocks->end()));
            } else {
                // The remaining alternative. std::get throws if SettingValue ever holds another
                // type, so a new kind of setting needs a branch here.
                value = py::int_(std::get<uint32_t>(setting));
            }
            // The cast yields another reference to the same inner dict, not a copy, so the
            // assignment reaches the dict stored in settings.
            settings[section].cast<py::dict>()[py::str(std::string(key.name))] = value;
        }
        return settings;
    }

private:
    template <typename Load>
    static Profile ProfileLoaded(Load load) {
        try {
            return load();
        } catch (const ProfileError& error) {
            ErrorRaise(ErrorClassGet("ProfileError")(MessageDecode(error.what())));
        }
    }

    // Has to stay declared before cpu_: members are initialised in the order of declaration, and
    // cpu_ is built from profile_ after the constructor's argument has been moved away.
    Profile profile_;
    // Empty after Close, which is what Closed and Get test.
    CpuShared cpu_;
};

py::object Convert(const Cpu& cpu, py::handle text, const py::object& count) {
    // Must live until the end of the function, because bytes may point into it and both the
    // conversion and the diagnosis read bytes.
    py::object keep;
    const std::string_view bytes = TextViewGet(text, keep);
    const int32_t points = CountGet(count);
    const ConversionFacts facts = DesignationConvert(cpu.Get(), bytes, points);
    // An accepted text is done after one conversion. The costlier diagnosis is made for a refusal,
    // with the same text, count and access mode, so that it explains this very result.
    if (facts.result == 0) return ConversionMake(text, facts);
    DesignationRaise(
        DiagnosisMake(text, bytes, DesignationDiagnose(cpu.Get(), bytes, points, false)));
}

py::object Diagnose(const Cpu& cpu, py::handle text, const py::object& count, bool wordAccess) {
    py::object keep;
    const std::string_view bytes = TextViewGet(text, keep);
    // A refusal comes back as an object, so no result code is tested here. A wrong argument type,
    // a count out of range or a closed Cpu still raises.
    return DiagnosisMake(text, bytes,
                         DesignationDiagnose(cpu.Get(), bytes, CountGet(count), wordAccess));
}

// ---- The calls made once a designation --------------------------------------
//
// A call through the binding library's dispatcher costs several times what
// the conversion itself does, so convert and diagnose take their arguments
// straight from the interpreter's vector call (and iterating a batch has an
// iterator type of its own, above).

// Runs body and hands its object to the interpreter, or sets the Python
// error of what it threw.
template <typename Body>
PyObject* RawCall(Body body) {
    try {
        // Gives the new reference to the interpreter, as a C function's result must be.
        return body().release().ptr();
    } catch (py::error_already_set& error) {
        // The error came from a Python call and is put back as it was, with its type and
        // traceback.
        error.restore();
    } catch (const py::builtin_exception& error) {
        // type_error, value_error and index_error thrown on the C++ side arrive here and set the
        // Python class of the same kind. They also derive from std::exception, so this handler has
        // to stand before the general one to keep that class.
        error.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    // Null with an error set is how a C function tells the interpreter that it raised.
    return nullptr;
}

// The arguments of a vector call by position or keyword into values, whose
// entries past the required ones hold their defaults. Throws TypeError as
// Python would for a missing, repeated or unknown argument.
template <size_t Count>
void ArgumentsRead(const char* function, PyObject* const* args, Py_ssize_t positional,
                   PyObject* keywordNames, const std::array<const char*, Count>& names,
                   size_t required, size_t positionalMost, std::array<PyObject*, Count>& values) {
    const auto given = static_cast<size_t>(positional);
    // A limit below Count makes the names after it keyword-only, which is how word_access of
    // diagnose is kept from being passed by position.
    if (given > positionalMost) {
        throw py::type_error(std::string(function) + "() takes at most " +
                             std::to_string(positionalMost) + " positional arguments (" +
                             std::to_string(given) + " given)");
    }
    std::array<bool, Count> set{};
    for (size_t index = 0; index < given; ++index) {
        // These are borrowed references: the caller of a vector call keeps its arguments alive
        // until the call returns, so nothing is released here.
        values[index] = args[index];
        set[index] = true;
    }
    // The names are null when the call has no keyword arguments.
    const Py_ssize_t keywords = keywordNames ? PyTuple_GET_SIZE(keywordNames) : 0;
    for (Py_ssize_t keyword = 0; keyword < keywords; ++keyword) {
        PyObject* name = PyTuple_GET_ITEM(keywordNames, keyword);
        size_t index = 0;
        while (index < Count && PyUnicode_CompareWithASCIIString(name, names[index]) != 0) ++index;
        if (index == Count) {
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" +
                                 py::str(name).cast<std::string>() + "'");
        }
        // Catches a call such as convert("D1", text="D2"), where the position has already filled
        // the name.
        if (set[index]) {
            throw py::type_error(std::string(function) + "() got multiple values for argument '" +
                                 names[index] + "'");
        }
        // In a vector call the keyword values follow the positional ones in the same array. For
        // convert("D1", count=4) positional is 1, so the value of the first keyword is args[1].
        values[index] = args[positional + keyword];
        set[index] = true;
    }
    // Required names must come first in the list. An entry after them that was not given keeps the
    // default the caller put into values.
    for (size_t index = 0; index < required; ++index) {
        if (!set[index]) {
            throw py::type_error(std::string(function) + "() missing required argument '" +
                                 names[index] + "'");
        }
    }
}

PyObject* ConvertCall(PyObject* self, PyObject* const* args, Py_ssize_t positional,
                      PyObject* keywordNames) {
    return RawCall([&] {
        // The null for text is never used, because text is required and ArgumentsRead throws when
        // it is absent. None for count means no count check.
        std::array<PyObject*, 2> values{nullptr, Py_None};
        ArgumentsRead("convert", args, positional, keywordNames,
                      std::array<const char*, 2>{"text", "count"}, 1, 2, values);
        return Convert(SelfGet<Cpu>(self), values[0],
                       py::reinterpret_borrow<py::object>(values[1]));
    });
}

PyObject* DiagnoseCall(PyObject* self, PyObject* const* args, Py_ssize_t positional,
                       PyObject* keywordNames) {
    return RawCall([&] {
        std::array<PyObject*, 3> values{nullptr, Py_None, Py_False};
        // One argument is required and two may go by position, so diagnose("D1", None, True) is a
        // TypeError and word_access has to be named.
        ArgumentsRead("diagnose", args, positional, keywordNames,
                      std::array<const char*, 3>{"text", "count", "word_access"}, 1, 2, values);
        // Takes the truth value of whatever object was given. -1 means that finding it raised, and
        // the Python error is then already set for error_already_set to pick up.
        const int wordAccess = PyObject_IsTrue(values[2]);
        if (wordAccess < 0) throw py::error_already_set();
        return Diagnose(SelfGet<Cpu>(self), values[0],
                        py::reinterpret_borrow<py::object>(values[1]), wordAccess != 0);
    });
}

// Adds a method taking a vector call to a bound class.
void MethodAdd(py::handle type, PyMethodDef& method) {
    // The descriptor keeps the address of the PyMethodDef, not a copy, so the entry must live as
    // long as the type, as the static table CpuMethods does. When called, it checks that self is
    // an instance of the type.
    PyObject* descriptor = PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(type.ptr()), &method);
    if (descriptor == nullptr) throw py::error_already_set();
    py::setattr(type, method.ml_name, py::reinterpret_steal<py::object>(descriptor));
}

// clang-format off
PyMethodDef CpuMethods[] = {
    {"convert", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&ConvertCall)),
     METH_FASTCALL | METH_KEYWORDS,
     "convert($self, /, text, count=None)\n--\n\n"
     "The Conversion of a designation; with count, the points that must fit behind it. "
     "Raises DesignationError when the designation is refused."},
    {"diagnose", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&DiagnoseCall)),
     METH_FASTCALL | METH_KEYWORDS,
     "diagnose($self, /, text, count=None, *, word_access=False)\n--\n\n"
     "The Diagnosis of a designation; never raises for a refusal. word_access=True "
     "asks for word access, where a bit device number must be a multiple of 16."},
};
// clang-format on

Batch ConvertMany(py::handle self, const py::iterable& texts, const py::object& count) {
    // One text is iterable too, as its characters or bytes: never what was
    // meant.
    if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr()) ||
        PyByteArray_Check(texts.ptr())) {
        throw py::type_error("convert_many takes an iterable of designations, not one " +
                             TypeNameGet(texts) + "; convert takes a single designation");
    }
    const Cpu& cpu = SelfGet<const Cpu>(self);
    auto data = std::make_shared<BatchData>();
    data->cpu = cpu.SharedGet();
    data->count = CountGet(count);
    data->items = py::reinterpret_steal<py::tuple>(PySequence_Tuple(texts.ptr()));
    if (!data->items) throw py::error_already_set();
    const size_t size = data->items.size();
    const py::object arrayType = py::module_::import("array").attr("array");
    for (size_t index = 0; index < data->columns.size(); ++index) {
        const py::object one = arrayType(ColumnTypeCodes[index], py::make_tuple(0));
        data->columns[index] = py::reinterpret_steal<py::object>(
            PySequence_Repeat(one.ptr(), static_cast<py::ssize_t>(size)));
        if (!data->columns[index]) throw py::error_already_set();
    }
    const ColumnBuffers buffers(data->columns);
    const BatchColumns columns = buffers.Get();
    // The texts are read a chunk at a time and converted without the
    // interpreter lock, as the object answers queries from several threads
    // at once; the views of one chunk stay in the cache, and a large list
    // costs no second copy of its texts. A view points into its item, which
    // the batch holds, or into the owner kept with the chunk.
    constexpr size_t ChunkSize = 1024;
    std::array<std::string_view, ChunkSize> chunk;
    std::vector<py::object> owners;
    for (size_t start = 0; start < size; start += ChunkSize) {
        const size_t chunkSize = std::min(ChunkSize, size - start);
        owners.clear();
        for (size_t k = 0; k < chunkSize; ++k) {
            py::object owner;
            chunk[k] = TextViewGet(
                PyTuple_GET_ITEM(data->items.ptr(), static_cast<py::ssize_t>(start + k)), owner);
            if (owner) owners.push_back(std::move(owner));
        }
        py::gil_scoped_release unlocked;
        data->accepted +=
            BatchConvert(data->cpu.get(), {chunk.data(), chunkSize}, data->count, columns, start);
    }
    return Batch(std::move(data));
}

py::list Where(py::handle self, const py::object& address) {
    const Cpu& cpu = SelfGet<const Cpu>(self);
    // The whole unsigned 32-bit range is let through; whether the model has such an address is for
    // the module to judge.
    const uint32_t byte = UnsignedGet(address, "address", 0xFFFFFFFF);
    // A first guess at the number of devices, which the loop below corrects.
    std::vector<DeviceLocation> locations(8);
    int32_t found = 0;
    for (;;) {
        const uint32_t result = DeviceLocationGet(cpu.Get(), byte, locations.data(),
                                                  static_cast<int32_t>(locations.size()), &found);
        if (result != 0) ResultRaise(ResultCodeTextGet(result), result);
        // A found larger than the array means that the answer did not fit. With 11 found and room
        // for 8 the array grows to 11 and the query runs again; the loop ends once all of them
        // fit.
        if (found <= static_cast<int32_t>(locations.size())) break;
        locations.resize(static_cast<size_t>(found));
    }
    py::list answer;
    std::string scratch;
    for (int32_t index = 0; index < found; ++index) {
        const DeviceLocation& location = locations[static_cast<size_t>(index)];
        // Bounded by the array, so a designation that fills it without a closing NUL is not read
        // past its end.
        const auto length = strnlen(location.designation, sizeof location.designation);
        // In the order of ValueFields<Location>. The unit text is copied into a str at once, so
        // scratch can serve the next entry.
        answer.append(ValueType<Location>::Make(
            {py::str(std::string(location.designation, length)), py::int_(location.deviceNumber),
             py::int_(location.pointCount), py::int_(location.byteOffset),
             py::str(std::string(UnitText(static_cast<int32_t>(location.unit), scratch))),
             py::int_(location.radix)}));
    }
    return answer;
}

py::object PresentGet(const AreaAnswer& address, bool hasQuery) {
    // The one result that clearly says no. Other failures say nothing about the area and give None
    // on the next line.
    if (address.result == ResultAreaNotAvailable) return py::bool_(false);
    if (address.result != 0) return py::none();
    // When the answer carries a flag, the flag decides: a successful query can still report an
    // area that is not there.
    if (address.hasFlag) return py::bool_(address.flag != 0);
    // Success without a flag means present when there is an address query behind it; without one
    // nothing was asked, so the answer is unknown.
    return hasQuery ? py::object(py::bool_(true)) : py::object(py::none());
}

py::list MemoryMap(py::handle self) {
    const Cpu& cpu = SelfGet<const Cpu>(self);
    py::list areas;
    for (const AreaMapRow& map : AreaMapRowsGet(cpu.Get())) {
        const AreaAnswer& address = map.address;
        // In the order of ValueFields<Area>. An address needs both a zero result and a value
        // actually written, otherwise it is None. Both arms of each conditional are wrapped in
        // py::object because they must have one type.
        areas.append(ValueType<Area>::Make(
            {py::str(std::string(map.row->area)), py::str(std::string(map.query)),
             address.result == 0 && address.written ? py::object(py::int_(address.value))
                                                    : py::object(py::none()),
             map.hasSize ? py::object(py::int_(map.size.value)) : py::object(py::none()),
             !map.unit.empty() ? py::object(py::str(std::string(map.unit)))
                               : py::object(py::none()),
             PresentGet(address, map.hasAddress)}));
    }
    return areas;
}

py::list Blocks(py::handle self) {
    const Cpu& cpu = SelfGet<const Cpu>(self);
    constexpr uint32_t LastBlock = 256;
    // Read once before the loop, so all 256 entries are judged by the same map.
    const BlockMap map = BlockMapRead(cpu.Get());
    py::list blocks;
    for (uint32_t block = 1; block <= LastBlock; ++block) {
        const std::string designation = BlockDesignationText(block);
        // The -1 asks for no count check. A refusal is not raised but passed on with its result
        // code, so the list has an entry for each block.
        const ConversionFacts facts = DesignationConvert(cpu.Get(), designation, -1);
        const std::optional<uint32_t> start =
            BlockStartAddressGet(cpu.Get(), block, facts.result, facts.address);
        const BlockMapEntry entry = BlockMapEntryGet(map, block);
        // In the order of ValueFields<Block>. A CPU without a block map gives None for map, which
        // is different from a block the map reports as absent.
        blocks.append(ValueType<Block>::Make(
            {py::int_(block), start ? py::object(py::int_(*start)) : py::object(py::none()),
             py::str(designation), py::int_(facts.result), ResultNameGet(facts.result),
             entry == BlockMapEntry::NoMap
                 ? py::object(py::none())
                 : py::object(py::str(std::string(BlockMapEntryText(entry))))}));
    }
    return blocks;
}

bool WriteProtected(py::handle self, const py::object& first, const py::object& last) {
    const Cpu& cpu = SelfGet<const Cpu>(self);
    const uint32_t firstAddress = UnsignedGet(first, "first", 0xFFFFFFFF);
    const uint32_t lastAddress = UnsignedGet(last, "last", 0xFFFFFFFF);
    if (firstAddress > lastAddress) throw py::value_error("first lies above last");
    // The range is asked part by part, cut at the windows within which the
    // module's checks compare; a part no check could judge leaves the range
    // neither cleared nor protected, and is named in the error.
    const std::vector<ProtectPart> parts = ProtectPartsCheck(cpu.Get(), firstAddress, lastAddress);
    const ProtectVerdict verdict = ProtectVerdictGet(parts);
    if (verdict != ProtectVerdict::Unchecked) return verdict == ProtectVerdict::Protected;
    std::string message;
    uint32_t result = 0;
    for (const auto& part : parts) {
        if (part.verdict != ProtectVerdict::Unchecked) continue;
        for (uint32_t i = 0; i < part.answerCount && result == 0; ++i) {
            if (part.answers[i].result != 0) result = part.answers[i].result;
        }
        message += (message.empty() ? "not checked: " : "; ") + HexText(part.first, 6) + "-" +
                   HexText(part.last, 6) + " (" + std::string(ProtectUncheckedText(part)) + ")";
    }
    ResultRaise(message, result);
}

py::object DeviceCodeGet(py::handle self, const py::object& device, const py::object& qualifier,
                         const py::object& number, const py::object& modifiers,
                         const py::object& extensionModifiers) {
    const Cpu& cpu = SelfGet<const Cpu>(self);
    // The whole number is taken as 32 bits and split over two 16-bit fields of the record: 0x12345
    // becomes 0x2345 and 0x0001.
    const uint32_t value = UnsignedGet(number, "number", 0xFFFFFFFF);
    // A braced list is evaluated from left to right, so with several bad arguments the error names
    // the first of them. Each limit matches the width of its field, so the casts cut nothing off.
    const DeviceAddressRecord record{
        static_cast<uint8_t>(UnsignedGet(device, "device", 0xFF)),
        static_cast<uint8_t>(UnsignedGet(qualifier, "qualifier", 0xFF)),
        static_cast<uint16_t>(value & 0xFFFF),
        static_cast<uint16_t>(value >> 16),
        static_cast<uint16_t>(UnsignedGet(modifiers, "modifiers", 0xFFFF)),
        static_cast<uint16_t>(UnsignedGet(extensionModifiers, "extension_modifiers", 0xFFFF))};
    KoString rendered = nullptr;
    py::object text = py::none();
    // Rendering the text is optional. If it fails, text stays None and the conversion below is
    // still tried.
    if (DeviceAddressTextGet(cpu.Get(), &record, &rendered) == 0) {
        text = TextDecode(std::string(KoStringTextGet(rendered), KoStringLengthGet(rendered)));
    }
    // Released before the conversion, whose error path throws and would skip a later release. The
    // text was copied above.
    KoStringRelease(rendered);
    uint32_t code = 0;
    const uint32_t result = DeviceAddressConvert(cpu.Get(), &record, &code);
    if (result != 0) {
        // The exception carries the rendered text as well, so the caller can see which device was
        // refused even though it was given as codes.
        ErrorRaise(ErrorClassGet("DeviceCodeError")(ResultCodeTextGet(result), result, text));
    }
    return ValueType<DeviceCode>::Make({text, py::int_(code)});
}

// The bases whose digits the conversion reads: 0 (a leading 0 for octal, else
// decimal) and 2 to 36. Another base converts every text to 0, which answers
// nothing, so it is refused here.
int32_t RadixBaseGet(const py::object& base) {
    if (!py::isinstance<py::int_>(base) || py::isinstance<py::bool_>(base)) {
        throw py::type_error("base is an int, not " + TypeNameGet(base));
    }
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(base.ptr(), &overflow);
    if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow != 0 || (value != 0 && (value < 2 || value > 36))) {
        throw py::value_error("base is 0 or 2 to 36");
    }
    return static_cast<int32_t>(value);
}

int32_t Radix(py::handle text, const py::object& baseGiven) {
    const int32_t base = RadixBaseGet(baseGiven);
    py::object keep;
    BorrowedText borrowed(TextViewGet(text, keep));
    int32_t value = 0;
    const uint32_t result = RadixConvert(RadixCpuGet(), borrowed.Get(), base, &value);
    if (result != 0) {
        ErrorRaise(ErrorClassGet("RadixError")(py::str(ResultCodeTextGet(result)), result,
                                               py::reinterpret_borrow<py::object>(text)));
    }
    return value;
}

// Unpickles a result: (type, fields) as the result's __reduce__ gives them.
PyObject* ValueRestore(PyObject*, PyObject* const* args, Py_ssize_t count) {
    return RawCall([&] {
        if (count != 2 || !PyTuple_Check(args[1])) {
            throw py::type_error("_value_restore takes a result type and a tuple of its fields");
        }
        const py::tuple fields = py::reinterpret_borrow<py::tuple>(args[1]);
        for (const auto& [valueType, restore] : ValueRestoresGet()) {
            if (reinterpret_cast<PyObject*>(valueType) == args[0]) return restore(fields);
        }
        throw py::type_error("not a kocpu result type: " +
                             py::repr(py::handle(args[0])).cast<std::string>());
    });
}

PyMethodDef ValueRestoreMethod{
    ValueRestoreName, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&ValueRestore)),
    METH_FASTCALL, "Unpickles a result: its type and the tuple of its fields."};

// The result codes of the public header, under their own names.
struct NamedCode {
    const char* name;
    uint32_t code;
};
// Makes the string and the value from the one identifier, so a name in the table cannot differ
// from the constant it stands for.
#define KOCPU_NAMED(code) \
    { #code, code }
// clang-format off
constexpr NamedCode ResultCodes[] = {
    KOCPU_NAMED(ResultSuccess),           KOCPU_NAMED(ResultNotSupported),
    KOCPU_NAMED(ResultNoMemory),          KOCPU_NAMED(ResultDeviceNameError),
    KOCPU_NAMED(ResultDeviceNumberError), KOCPU_NAMED(ResultDevicePointsError),
    KOCPU_NAMED(ResultBlockNumberError),  KOCPU_NAMED(ResultWriteProtected),
    KOCPU_NAMED(ResultBlockAddressError), KOCPU_NAMED(ResultAreaNotAvailable),
};
// clang-format on
#undef KOCPU_NAMED

}  // namespace

PYBIND11_MODULE(_kocpu, module) {
    module.doc() = "The kocpu CPU model module over its C++ core (see the kocpu package).";

    py::dict reasons;
    for (const auto& code : ResultCodes) module.attr(code.name) = py::int_(code.code);
    // The reasons are numbered from 0 up without a gap, and the module names
    // each one: the first number without a name is past the last reason.
    for (uint32_t reason = 0; DesignationReasonNameGet(reason)[0] != '\0'; ++reason) {
        const char* name = DesignationReasonNameGet(reason);
        module.attr(name) = py::int_(reason);
        reasons[py::int_(reason)] = py::str(name);
    }
    module.attr("REASONS") = reasons;
    module.def("_result_name", &ResultNameGet, py::arg("result"));
    // A plain function of the module, as pickle names it by module and name.
    PyObject* restore =
        PyCFunction_NewEx(&ValueRestoreMethod, module.ptr(), module.attr("__name__").ptr());
    if (restore == nullptr) throw py::error_already_set();
    module.attr(ValueRestoreName) = py::reinterpret_steal<py::object>(restore);

    py::tuple families(FamiliesGet().size());
    for (size_t index = 0; index < FamiliesGet().size(); ++index) {
        families[index] = py::str(std::string(FamiliesGet()[index].name));
    }
    module.attr("FAMILIES") = families;

    ValueType<Conversion>::Bind(module, "Conversion",
                                "An accepted designation: where the device lies and what it is.");
    ValueType<Diagnosis>::Bind(module, "Diagnosis",
                               "What the module says of a designation, accepted or refused.");
    ValueType<Location>::Bind(module, "Location", "One device whose points a byte address holds.");
    ValueType<Area>::Bind(module, "Area", "One memory area of the CPU in use.");
    ValueType<Block>::Bind(module, "Block", "One extended file register block.");
    ValueType<DeviceCode>::Bind(module, "DeviceCode",
                                "The model's device for a record of controller device codes.");

    BatchIteratorBind(module);

    // Every method takes its object by reference, never through a member
    // pointer: an object made by __new__ alone holds no C++ object, and a
    // reference makes the binding answer TypeError where a pointer would be
    // null.
    py::class_<Batch>(module, "Batch",
                      "The conversions of convert_many in input order: a Conversion for each "
                      "accepted designation, a Diagnosis for each refused one, built when read. "
                      "The columns results, addresses, types and numbers are array.array "
                      "objects over all of them, made once by convert_many: numpy.asarray "
                      "takes one without a copy, and changing one changes no item.")
        .def("__len__", [](py::handle self) { return SelfGet<const Batch>(self).Size(); })
        .def(
            "__getitem__",
            [](py::handle self, py::ssize_t index) {
                return SelfGet<const Batch>(self).ItemGet(index);
            },
            py::arg("index"))
        .def("__getitem__",
             [](py::handle self, const py::slice& slice) {
                 py::ssize_t start = 0, stop = 0, step = 0, length = 0;
                 if (!slice.compute(static_cast<py::ssize_t>(SelfGet<const Batch>(self).Size()),
                                    &start, &stop, &step, &length)) {
                     throw py::error_already_set();
                 }
                 py::list items;
                 for (py::ssize_t index = 0; index < length; ++index) {
                     items.append(SelfGet<const Batch>(self).ItemGet(start + index * step));
                 }
                 return items;
             })
        .def("__iter__", &BatchIteratorMake)
        .def_property_readonly(
            "results",
            [](py::handle self) {
                return SelfGet<const Batch>(self).ColumnGet(ColumnName::Results);
            },
            "Result codes, array('I') of unsigned 32-bit items; 0 for each accepted designation.")
        .def_property_readonly(
            "addresses",
            [](py::handle self) {
                return SelfGet<const Batch>(self).ColumnGet(ColumnName::Addresses);
            },
            "Byte addresses, array('I') of unsigned 32-bit items; 0 where refused.")
        .def_property_readonly(
            "types",
            [](py::handle self) { return SelfGet<const Batch>(self).ColumnGet(ColumnName::Types); },
            "Device type words, array('i') of signed 32-bit items; 0 where refused.")
        .def_property_readonly(
            "numbers",
            [](py::handle self) {
                return SelfGet<const Batch>(self).ColumnGet(ColumnName::Numbers);
            },
            "Device numbers, array('i') of signed 32-bit items; 0 where refused.")
        .def_property_readonly(
            "accepted", [](py::handle self) { return SelfGet<const Batch>(self).AcceptedCount(); },
            "How many of the designations were accepted.")
        .def("__repr__", [](py::handle self) {
            return "<kocpu.Batch of " + std::to_string(SelfGet<const Batch>(self).Size()) +
                   " designations, " + std::to_string(SelfGet<const Batch>(self).AcceptedCount()) +
                   " accepted>";
        });

    py::class_<Cpu>(module, "Cpu",
                    "A CPU object of one model family with its settings stored; use it as a "
                    "context manager or close() it, or let it be collected.")
        .def(py::init(&Cpu::FamilyCreate), py::arg("family"),
             "A CPU object of the family (one of FAMILIES) with its built-in default profile.")
        .def_static("from_profile", &Cpu::ProfileCreate, py::arg("path"),
                    "A CPU object set up from a TOML settings profile, as the kocpu tool reads it. "
                    "Raises ProfileError naming the file, line and key at fault.")
        .def_property_readonly(
            "family",
            [](py::handle self) {
                return std::string(SelfGet<Cpu>(self).ProfileGet().family->name);
            },
            "The model family.")
        .def_property_readonly(
            "source",
            [](py::handle self) { return FileNameDecode(SelfGet<Cpu>(self).ProfileGet().source); },
            "Where the settings came from: the profile's file name or 'built-in default'.")
        .def_property_readonly(
            "settings", [](py::handle self) { return SelfGet<Cpu>(self).SettingsGet(); },
            "The settings in force, by profile section and key (a new dict).")
        .def("convert_many", &ConvertMany, py::arg("texts"), py::arg("count") = py::none(),
             "A Batch of the conversions of many designations, made in one call.")
        .def("where", &Where, py::arg("address"),
             "The devices whose points the byte address holds, as Location items.")
        .def("memory_map", &MemoryMap,
             "The memory areas the family knows: name, query, address, size, unit, present.")
        .def("blocks", &Blocks, "The extended file register blocks 1 to 256.")
        .def("write_protected", &WriteProtected, py::arg("first"), py::arg("last"),
             "Whether a write to the addresses first to last meets a protected range; KocpuError "
             "names the parts that no check of this CPU could judge.")
        .def("device_code", &DeviceCodeGet, py::arg("device"), py::arg("qualifier") = 0,
             py::arg("number") = 0, py::arg("modifiers") = 0, py::arg("extension_modifiers") = 0,
             "The DeviceCode (text and code) of a device given by the controller's own codes. "
             "Raises DeviceCodeError when the model has no such device.")
        .def(
            "close", [](py::handle self) { SelfGet<Cpu>(self).Close(); },
            "Releases the CPU object; batches made from it keep it until they go.")
        .def_property_readonly(
            "closed", [](py::handle self) { return SelfGet<Cpu>(self).Closed(); },
            "True after close().")
        .def("__enter__", [](py::object self) { return self; })
        .def("__exit__", [](py::handle self, const py::args&) { SelfGet<Cpu>(self).Close(); })
        .def("__repr__", [](py::handle self) {
            const Cpu& cpu = SelfGet<Cpu>(self);
            return py::str("<kocpu.Cpu {} ({}){}>")
                .format(std::string(cpu.ProfileGet().family->name), self.attr("source"),
                        cpu.Closed() ? ", closed" : "");
        });

    const py::object cpuType = module.attr("Cpu");
    for (PyMethodDef& method : CpuMethods) MethodAdd(cpuType, method);

    module.def("radix", &Radix, py::arg("text"), py::arg("base") = 10,
               "Digit text to a number, clamped at 2147483647. Base 10 takes the decimal "
               "digits, any other base (0 or 2 to 36) the hexadecimal ones, and the number is "
               "read as far as its digits belong to the base (base 0: a leading 0 reads octal). "
               "Raises RadixError for an empty text or a character outside those digits.");
    module.def("_live_objects", &CpuLiveCountGet, "CPU objects made by Cpu and not yet deleted.");
}
