// The area sizes the settings hold, handed back in the host's units.
#include "cpu/KoCommunicationCPUWren.h"

uint32_t KoCommunicationCPUWren::MainProgramSizeGet() { return MainProgramSize; }
uint32_t KoCommunicationCPUWren::Sub1ProgramSizeGet() { return Sub1ProgramSize; }
uint32_t KoCommunicationCPUWren::Sub2ProgramSizeGet() { return Sub2ProgramSize; }
uint32_t KoCommunicationCPUWren::Sub3ProgramSizeGet() { return Sub3ProgramSize; }
uint32_t KoCommunicationCPUWren::MainMiconSizeGet() { return MainMiconSize; }
uint32_t KoCommunicationCPUWren::Sub1MiconSizeGet() { return Sub1MiconSize; }
uint32_t KoCommunicationCPUWren::CommentSizeGet() { return CommentSize; }
uint32_t KoCommunicationCPUWren::ExtendCommentSizeGet() { return ExtendCommentSize; }
uint32_t KoCommunicationCPUWren::FileRSizeGet() { return FileRSize; }
uint32_t KoCommunicationCPUWren::CasetSizeGet() { return CasetSize; }
uint32_t KoCommunicationCPUWren::SamplingTraceSizeGet() { return SamplingTraceSize; }
uint32_t KoCommunicationCPUWren::StatusLatchDataSizeGet() { return StatusLatchDataSize; }
uint32_t KoCommunicationCPUWren::StatusLatchFileRSizeGet() { return StatusLatchFileRSize; }

// The network parameter has a size only where the object's own system data
// says the parameter is there; families without system data 3 answer the
// address query with ResultNotSupported and leave the flag 0.
uint32_t KoCommunicationCPUWren::SedgeParameterSizeGet() {
    uint8_t address[3] = {};
    uint8_t flag = 0;
    QuillParameterAddressGet(address, &flag);
    return flag != 0 ? SedgeParameterSize : 0;
}
