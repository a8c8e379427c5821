// The immutable result objects the binding hands to Python: each is a fixed
// row of Python values laid out behind the object header, read-only, compared
// and hashed by its fields, with a repr that shows them.
//
// They are plain extension types rather than bound C++ classes: a result is
// made for every designation read, and a bound class would register each
// instance in the binding library's instance table and look its type up on
// every cast, which cost more than the conversion itself.
#pragma once

#include <pybind11/pybind11.h>
#include <structmember.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

struct FieldName {
    const char* name;
    const char* doc;
    int hexDigits;  // 0: shown as repr() shows it
};

// The field names of one value type, in repr order.
template <typename Value>
struct ValueFields;

// "0x0088C8": addresses read best in hexadecimal, at the width they travel.
std::string HexText(uint64_t value, int digits);

// The value types by their type object, for unpickling: a pickled result is
// its type and the tuple of its fields, and each entry makes an object of its
// type again from such a tuple. Filled as the types are bound, when the module
// loads, and read under the interpreter lock.
using ValueRestore = py::object (*)(const py::tuple& fields);
inline std::vector<std::pair<PyTypeObject*, ValueRestore>>& ValueRestoresGet() {
    static std::vector<std::pair<PyTypeObject*, ValueRestore>> restores;
    return restores;
}

// The name of the module function that unpickles a result (type, fields).
inline constexpr const char* ValueRestoreName = "_value_restore";

// The value type of Value (a tag type) and the making of its objects.
template <typename Value>
class ValueType {
public:
    static constexpr size_t FieldCount = ValueFields<Value>::names.size();
    using Row = std::array<py::object, FieldCount>;

    // Creates the type and adds it to the module under name.
    static void Bind(py::module_& module, const char* name, const char* doc) {
        const auto& names = ValueFields<Value>::names;
        for (size_t index = 0; index < FieldCount; ++index) {
            members_[index] = PyMemberDef{names[index].name, T_OBJECT_EX,
                                          static_cast<Py_ssize_t>(FieldOffset(index)), READONLY,
                                          names[index].doc};
        }
        members_[FieldCount] = PyMemberDef{nullptr, 0, 0, 0, nullptr};
        qualifiedName_ = "kocpu._kocpu." + std::string(name);
        name_ = name;
        // A static type of the module: Python makes no instances of it (it
        // has no new), and only the binding hands them out.
        PyTypeObject& type = type_;
        Py_SET_REFCNT(reinterpret_cast<PyObject*>(&type), 1);
        type.tp_name = qualifiedName_.c_str();
        type.tp_basicsize = static_cast<Py_ssize_t>(FieldOffset(FieldCount));
        type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
#if PY_VERSION_HEX >= 0x030A0000
        type.tp_flags |= Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION;
#endif
        type.tp_doc = doc;
        type.tp_members = members_.data();
        type.tp_methods = methods_.data();
        type.tp_dealloc = &Dealloc;
        type.tp_traverse = &Traverse;
        type.tp_clear = &Clear;
        type.tp_repr = &Repr;
        type.tp_hash = &Hash;
        type.tp_richcompare = &Compare;
        if (PyType_Ready(&type) < 0) throw py::error_already_set();
        // The type lives as long as the process, as the module is never
        // unloaded; the module holds a reference to it.
        module.add_object(name, reinterpret_cast<PyObject*>(&type));
        ValueRestoresGet().emplace_back(&type, &FromTuple);
    }

    // An object of the type from a tuple of its fields, as __reduce__ gives.
    static py::object FromTuple(const py::tuple& fields) {
        if (fields.size() != FieldCount) {
            throw py::value_error(std::string(name_) + " has " + std::to_string(FieldCount) +
                                  " fields, not " + std::to_string(fields.size()));
        }
        Row row;
        for (size_t index = 0; index < FieldCount; ++index) row[index] = fields[index];
        return Make(std::move(row));
    }

    // A new object of the type holding the fields.
    static py::object Make(Row&& fields) {
        PyObject* object = PyType_GenericAlloc(&type_, 0);
        if (object == nullptr) throw py::error_already_set();
        PyObject** slots = Fields(object);
        for (size_t index = 0; index < FieldCount; ++index) {
            slots[index] = fields[index].release().ptr();
        }
        // The collector need not watch an object that holds only strings,
        // numbers and None, as none of them refers to anything: the usual
        // result. A designation of a str or bytes subclass keeps it watched.
        bool atomic = true;
        for (size_t index = 0; index < FieldCount && atomic; ++index) {
            atomic = !PyObject_IS_GC(slots[index]);
        }
        if (atomic) PyObject_GC_UnTrack(object);
        return py::reinterpret_steal<py::object>(object);
    }

private:
    static constexpr size_t FieldOffset(size_t index) {
        return sizeof(PyObject) + index * sizeof(PyObject*);
    }
    static PyObject** Fields(PyObject* object) {
        return reinterpret_cast<PyObject**>(reinterpret_cast<char*>(object) + FieldOffset(0));
    }

    static void Dealloc(PyObject* object) {
        PyObject_GC_UnTrack(object);  // harmless when already untracked
        Clear(object);
        Py_TYPE(object)->tp_free(object);
    }
    static int Traverse(PyObject* object, visitproc visit, void* arg) {
        PyObject** fields = Fields(object);
        for (size_t index = 0; index < FieldCount; ++index) Py_VISIT(fields[index]);
        return 0;
    }
    static int Clear(PyObject* object) {
        PyObject** fields = Fields(object);
        for (size_t index = 0; index < FieldCount; ++index) Py_CLEAR(fields[index]);
        return 0;
    }

    static PyObject* Repr(PyObject* object) {
        try {
            const auto& names = ValueFields<Value>::names;
            PyObject** fields = Fields(object);
            std::string text = std::string(name_) + "(";
            for (size_t index = 0; index < FieldCount; ++index) {
                if (index != 0) text += ", ";
                text += names[index].name;
                text += "=";
                const py::handle field(fields[index]);
                if (names[index].hexDigits != 0 && PyLong_CheckExact(field.ptr())) {
                    text += HexText(field.cast<uint64_t>(), names[index].hexDigits);
                } else {
                    text += py::repr(field).cast<std::string>();
                }
            }
            text += ")";
            return py::str(text).release().ptr();
        } catch (py::error_already_set& error) {
            error.restore();
        } catch (const std::exception& error) {
            PyErr_SetString(PyExc_RuntimeError, error.what());
        }
        return nullptr;
    }
    static Py_hash_t Hash(PyObject* object) {
        PyObject* row = PyTuple_New(static_cast<Py_ssize_t>(FieldCount));
        if (row == nullptr) return -1;
        PyObject** fields = Fields(object);
        for (size_t index = 0; index < FieldCount; ++index) {
            Py_INCREF(fields[index]);
            PyTuple_SET_ITEM(row, static_cast<Py_ssize_t>(index), fields[index]);
        }
        const Py_hash_t hash = PyObject_Hash(row);
        Py_DECREF(row);
        return hash;
    }
    static PyObject* Compare(PyObject* left, PyObject* right, int operation) {
        if ((operation != Py_EQ && operation != Py_NE) || Py_TYPE(right) != Py_TYPE(left)) {
            Py_RETURN_NOTIMPLEMENTED;
        }
        PyObject** leftFields = Fields(left);
        PyObject** rightFields = Fields(right);
        bool equal = true;
        for (size_t index = 0; index < FieldCount && equal; ++index) {
            const int same = PyObject_RichCompareBool(leftFields[index], rightFields[index], Py_EQ);
            if (same < 0) return nullptr;
            equal = same == 1;
        }
        return PyBool_FromLong((operation == Py_EQ) == equal);
    }
    static PyObject* AsDict(PyObject* object, PyObject*) {
        PyObject* dict = PyDict_New();
        if (dict == nullptr) return nullptr;
        const auto& names = ValueFields<Value>::names;
        PyObject** fields = Fields(object);
        for (size_t index = 0; index < FieldCount; ++index) {
            if (PyDict_SetItemString(dict, names[index].name, fields[index]) != 0) {
                Py_DECREF(dict);
                return nullptr;
            }
        }
        return dict;
    }

    // Pickling: the module's restore function with the type and the fields.
    static PyObject* Reduce(PyObject* object, PyObject*) {
        try {
            py::tuple row(FieldCount);
            PyObject** fields = Fields(object);
            for (size_t index = 0; index < FieldCount; ++index) {
                row[index] = py::reinterpret_borrow<py::object>(fields[index]);
            }
            const py::object restore = py::module_::import("kocpu._kocpu").attr(ValueRestoreName);
            return py::make_tuple(
                       restore,
                       py::make_tuple(py::handle(reinterpret_cast<PyObject*>(&type_)), row))
                .release()
                .ptr();
        } catch (py::error_already_set& error) {
            error.restore();
        } catch (const std::exception& error) {
            PyErr_SetString(PyExc_RuntimeError, error.what());
        }
        return nullptr;
    }

    static inline PyTypeObject type_{};
    static inline const char* name_ = nullptr;
    static inline std::string qualifiedName_;
    static inline std::array<PyMemberDef, FieldCount + 1> members_{};
    static inline std::array<PyMethodDef, 3> methods_{{
        {"_asdict", reinterpret_cast<PyCFunction>(&AsDict), METH_NOARGS,
         "The fields as a new dict, in repr order."},
        {"__reduce__", reinterpret_cast<PyCFunction>(&Reduce), METH_NOARGS,
         "Pickles the result as its type and its fields."},
        {nullptr, nullptr, 0, nullptr},
    }};
};
