// The designation text a device address record renders to, handed to the host
// as a string object: the same rendering the device address conversion runs,
// under the same converter lock.
#include "operand/ConverterLock.h"
#include "operand/DeviceAddressConvert.h"
#include "text/KoString.h"

// The text is the operand as the controller writes it, before the sub-kind
// letter the device address conversion inserts to look a timer or counter up:
// the letter belongs to the model's device names, and the record's device code
// already tells the host the sub-kind. A record that renders gives its text
// even when the model knows no device by that name (ST5, K4M0, J2\W100).
uint32_t DeviceAddressTextMake(const ConverterSettings& converter,
                               const DeviceAddressRecord& record, KoString* text) {
    OperandText rendered;
    if (ConverterRun(converter, record, &rendered) != ConverterAnswerDone) {
        return ResultDeviceNameError;
    }
    // A rendered text is never empty, so a null string can only mean that no
    // memory was obtained; the host's field then keeps what it held.
    KoString made = KoStringMake(rendered.View());
    if (made == nullptr) return ResultNoMemory;
    KoStringAssign(text, made);
    return 0;
}
