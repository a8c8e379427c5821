"""The exceptions of kocpu: one hierarchy under KocpuError.

Each exception pickles as the arguments it was made from, so that it crosses
to another process (a multiprocessing pool's worker, say) as itself.
"""

from __future__ import annotations

from typing import TYPE_CHECKING, Any, Optional, Union

if TYPE_CHECKING:
    from ._kocpu import Diagnosis


class KocpuError(Exception):
    """A failure of the kocpu module; result is the module's result code, if any."""

    result: Optional[int]
    result_name: Optional[str]

    def __init__(self, message: str, result: Optional[int] = None) -> None:
        super().__init__(message)
        self.result = result if result else None
        self.result_name = _result_name(result) if result else None

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (str(self), self.result))


class FamilyError(KocpuError, ValueError):
    """No model family has the name given."""


class ProfileError(KocpuError):
    """A settings profile cannot be used; the message names the file, line and key."""


class DesignationError(KocpuError, ValueError):
    """A designation the CPU object refuses; its Diagnosis says why."""

    diagnosis: Diagnosis
    designation: Union[str, bytes]
    reason: Optional[int]
    reason_name: Optional[str]
    position: Optional[int]
    length: int
    message: str
    suggestion: Optional[str]
    available: Optional[int]

    def __init__(self, diagnosis: Diagnosis) -> None:
        super().__init__(f"{diagnosis.designation!r}: {diagnosis.message}", diagnosis.result)
        self.diagnosis = diagnosis
        self.designation = diagnosis.designation
        self.reason = diagnosis.reason
        self.reason_name = diagnosis.reason_name
        self.position = diagnosis.position
        self.length = diagnosis.length
        self.message = diagnosis.message
        self.suggestion = diagnosis.suggestion
        self.available = diagnosis.available

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (self.diagnosis,))


class DeviceCodeError(KocpuError, LookupError):
    """The model has no device for a record of controller device codes."""

    text: Optional[str]

    def __init__(self, message: str, result: int, text: Optional[str]) -> None:
        super().__init__(f"{message} (text {text!r})", result)
        self._message = message
        self.text = text

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (self._message, self.result, self.text))


class RadixError(KocpuError, ValueError):
    """Digit text that is empty or holds a character that is no digit of the base."""

    text: Union[str, bytes]

    def __init__(self, message: str, result: int, text: Union[str, bytes]) -> None:
        super().__init__(f"{text!r}: {message}", result)
        self._message = message
        self.text = text

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (self._message, self.result, self.text))


def _result_name(result: int) -> Optional[str]:
    from . import _kocpu  # the extension loads after this module

    return _kocpu._result_name(result)
