// The immutable result objects the binding hands to Python: each is a row of
// Python values, read-only, compared and hashed by its fields, with a repr
// that shows them.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <string>

namespace py = pybind11;

struct FieldName {
    const char* name;
    const char* doc;
    int hexDigits;  // 0: shown as repr() shows it
};

// A value object of N fields; the field names live in the type's Fields table.
template <size_t N>
struct ValueRow {
    std::array<py::object, N> fields;
};

// The field names of one value type, in repr order.
template <typename Value>
struct ValueFields;

// "0x0088C8": addresses read best in hexadecimal, at the width they travel.
std::string HexText(uint64_t value, int digits);

// Binds Value as a frozen class: a read-only property per field, ==, hash and
// repr (an int field named in hexFields shows in hexadecimal).
template <typename Value>
py::class_<Value> ValueClassBind(py::module_& module, const char* name, const char* doc) {
    py::class_<Value> type(module, name, doc);
    const auto& names = ValueFields<Value>::names;
    for (size_t index = 0; index < names.size(); ++index) {
        type.def_property_readonly(
            names[index].name, [index](const Value& value) { return value.fields[index]; },
            names[index].doc);
    }
    type.def("__eq__", [](const Value& value, py::object other) -> py::object {
        if (!py::isinstance<Value>(other))
            return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        const Value& right = other.cast<const Value&>();
        for (size_t index = 0; index < value.fields.size(); ++index) {
            if (!value.fields[index].equal(right.fields[index])) return py::bool_(false);
        }
        return py::bool_(true);
    });
    type.def("__hash__", [](const Value& value) {
        py::tuple row(value.fields.size());
        for (size_t index = 0; index < value.fields.size(); ++index)
            row[index] = value.fields[index];
        return py::hash(row);
    });
    type.def("__repr__", [name](const Value& value) {
        std::string text = std::string(name) + "(";
        const auto& fieldNames = ValueFields<Value>::names;
        for (size_t index = 0; index < value.fields.size(); ++index) {
            if (index != 0) text += ", ";
            text += fieldNames[index].name;
            text += "=";
            const py::object& field = value.fields[index];
            if (fieldNames[index].hexDigits != 0 && py::isinstance<py::int_>(field) &&
                !py::isinstance<py::bool_>(field)) {
                text += HexText(field.cast<uint64_t>(), fieldNames[index].hexDigits);
            } else {
                text += py::repr(field).cast<std::string>();
            }
        }
        return text + ")";
    });
    type.def(
        "_asdict",
        [](const Value& value) {
            py::dict dict;
            const auto& fieldNames = ValueFields<Value>::names;
            for (size_t index = 0; index < value.fields.size(); ++index) {
                dict[fieldNames[index].name] = value.fields[index];
            }
            return dict;
        },
        "The fields as a new dict, in repr order.");
    return type;
}
