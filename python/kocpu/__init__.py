"""kocpu: the CPU model module of a PLC host communication library, for Python.

A Cpu object stands for one controller model family with the settings of the
connected CPU stored in it, and answers everything that depends on the model:

    >>> import kocpu
    >>> with kocpu.Cpu("wren") as cpu:
    ...     d = cpu.convert("D100")
    ...     hex(d.address), d.unit, d.number
    ('0x88c8', 'word', 100)

- Cpu(family) uses the family's built-in default profile, Cpu.from_profile(path)
  a TOML settings profile as the kocpu tool reads it; cpu.settings shows the
  settings in force.
- cpu.convert(text, count=None) gives a Conversion or raises DesignationError;
  cpu.diagnose(...) gives a Diagnosis and never raises for a refusal;
  cpu.convert_many(texts) converts a whole list in one call into C++ and offers
  the results as columns (results, addresses, types, numbers).
- cpu.where(address), cpu.memory_map(), cpu.blocks(), cpu.write_protected(first,
  last), cpu.device_code(device, ...) and kocpu.radix(text, base) answer the
  memory map, write protection, device code and digit text questions.

Every failure is a KocpuError carrying the module's result code and its name.
"""

from ._errors import (
    DesignationError,
    DeviceCodeError,
    FamilyError,
    KocpuError,
    ProfileError,
    RadixError,
)
from ._kocpu import (
    FAMILIES,
    REASONS,
    Area,
    Batch,
    Block,
    Conversion,
    Cpu,
    DeviceCode,
    Diagnosis,
    Location,
    radix,
)

# The result codes and reason numbers under the names of the C header.
from ._kocpu import (
    ResultSuccess,
    ResultNotSupported,
    ResultNoMemory,
    ResultDeviceNameError,
    ResultDeviceNumberError,
    ResultDevicePointsError,
    ResultBlockNumberError,
    ResultWriteProtected,
    ResultBlockAddressError,
    ResultAreaNotAvailable,
    ReasonAccepted,
    ReasonEmpty,
    ReasonLowerCase,
    ReasonDeviceUnknown,
    ReasonNumberMissing,
    ReasonDigitRadix,
    ReasonNumberRange,
    ReasonDigitCount,
    ReasonDigitDevice,
    ReasonDigitSpan,
    ReasonBitNumber,
    ReasonBitDevice,
    ReasonFormCount,
    ReasonWordAccess,
    ReasonCountAvailable,
    ReasonBlockForm,
    ReasonBlockNotAllowed,
    ReasonBlockNotPresent,
    ReasonBlockDevice,
    ReasonRangeAbsent,
    ReasonNotSupported,
    ReasonTextInvalid,
    ReasonNoMemory,
)

__version__ = "0.1.0"

__all__ = [
    "FAMILIES",
    "REASONS",
    "Area",
    "Batch",
    "Block",
    "Conversion",
    "Cpu",
    "DesignationError",
    "DeviceCode",
    "DeviceCodeError",
    "Diagnosis",
    "FamilyError",
    "KocpuError",
    "Location",
    "ProfileError",
    "RadixError",
    "radix",
    "ResultSuccess",
    "ResultNotSupported",
    "ResultNoMemory",
    "ResultDeviceNameError",
    "ResultDeviceNumberError",
    "ResultDevicePointsError",
    "ResultBlockNumberError",
    "ResultWriteProtected",
    "ResultBlockAddressError",
    "ResultAreaNotAvailable",
    "ReasonAccepted",
    "ReasonEmpty",
    "ReasonLowerCase",
    "ReasonDeviceUnknown",
    "ReasonNumberMissing",
    "ReasonDigitRadix",
    "ReasonNumberRange",
    "ReasonDigitCount",
    "ReasonDigitDevice",
    "ReasonDigitSpan",
    "ReasonBitNumber",
    "ReasonBitDevice",
    "ReasonFormCount",
    "ReasonWordAccess",
    "ReasonCountAvailable",
    "ReasonBlockForm",
    "ReasonBlockNotAllowed",
    "ReasonBlockNotPresent",
    "ReasonBlockDevice",
    "ReasonRangeAbsent",
    "ReasonNotSupported",
    "ReasonTextInvalid",
    "ReasonNoMemory",
]
