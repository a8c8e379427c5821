// The module's C face as the binding calls it: one declaration for each
// export it uses and the records they read and fill, laid out as the public
// header lays them out at either pointer width. Field names are the header's,
// so the layout test can hold each field to the C compiler's offset.
using System;
using System.Runtime.InteropServices;

namespace Kocpu.Interop
{
    /// <summary>DeviceCheckConvert's record (the header's DeviceDesignationRecord).</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal struct DeviceDesignationRecord
    {
        public IntPtr designation;  // KoString, borrowed for the call
        public int count;
        public int accessMode;
        public IntPtr deviceName;   // KoString out: a new reference the binding releases
        public int deviceNumber;
        public int deviceType;
        public int radix;
    }

    /// <summary>DeviceConvert's argument: five pointers into the caller's locals.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal unsafe struct DeviceConvertRequest
    {
        public IntPtr* designation;
        public byte* address;  // three bytes, least significant first
        public int* count;
        public int* deviceType;
        public int* deviceNumber;
    }

    /// <summary>One record of DeviceNameGet, packed to one byte.</summary>
    [StructLayout(LayoutKind.Sequential, Pack = 1)]
    internal unsafe struct DeviceNameRecord
    {
        public fixed byte name[10];
        public uint unit;
        public IntPtr pointCount;  // const uint16_t* into the object, not 2-byte aligned
    }

    /// <summary>A device in the controller's own codes, 10 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal struct DeviceAddressRecord
    {
        public byte deviceCode;
        public byte qualifierCode;
        public ushort numberLow;
        public ushort numberHigh;
        public ushort modifiers;
        public ushort extensionModifiers;
    }

    /// <summary>What DeviceDesignationDiagnose says; both strings are the caller's to release.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal struct DeviceDesignationDiagnosis
    {
        public uint result;
        public uint reason;
        public int position;
        public int length;
        public IntPtr message;     // KoString
        public IntPtr suggestion;  // KoString or null
    }

    /// <summary>One run of device points a byte holds, 36 bytes, no pointer.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal unsafe struct DeviceLocation
    {
        public fixed byte designation[16];
        public int deviceNumber;
        public int pointCount;
        public int byteOffset;
        public uint unit;
        public uint radix;
    }

    /// <summary>A window within which one write-protect check compares, 12 bytes.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal struct WriteProtectWindow
    {
        public uint check;
        public int first;
        public int last;
    }

    /// <summary>One device of the object's vocabulary, 48 bytes, no pointer.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal unsafe struct DeviceVocabulary
    {
        public uint size;
        public fixed byte name[4];
        public uint unit;
        public uint radix;
        public int firstNumber;
        public int numberEnd;
        public uint pointSource;
        public int pointCount;
        public int numberCount;
        public uint baseAddress;
        public uint deviceCode;
        public uint blockHead;
    }

    /// <summary>Room for a string borrowed from the caller's bytes, with no allocation.</summary>
    [StructLayout(LayoutKind.Sequential)]
    internal struct KoStringBorrowed
    {
        public uint reserved0;
        public uint reserved1;
        public IntPtr reserved2;
    }

    /// <summary>
    /// The CPU object as a handle the runtime releases exactly once: by Dispose,
    /// or by the finaliser when the owner forgot, never while a call runs on it.
    /// </summary>
    internal sealed class CpuHandle : SafeHandle
    {
        private CpuHandle() : base(IntPtr.Zero, true) { }

        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }

        protected override bool ReleaseHandle()
        {
            Native.DeleteCPU(handle);
            return true;
        }
    }

    /// <summary>The exports of include/kocpu/kocpu.h, with C calling convention at either width.</summary>
    internal static unsafe class Native
    {
        // "kocpu" is kocpu.dll on Windows and libkocpu.so elsewhere (mono:
        // libkocpu.so.0 through Kocpu.dll.config).
        internal const string Library = "kocpu";

        // ---- Strings
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void KoStringRelease(IntPtr text);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern byte* KoStringTextGet(IntPtr text);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr KoStringBorrow(KoStringBorrowed* holder, byte* text, uint length);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr ResultCodeNameGet(uint code);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr ResultCodeTextGet(uint code);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr DesignationReasonNameGet(uint reason);

        // ---- Factories
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPUWren();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPUFinch();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPULark();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPUHeron();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPUEgret();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPUPlover();
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern CpuHandle CommunicationCPURobin();
        // Only CpuHandle calls it, with the pointer it owns.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void DeleteCPU(IntPtr cpu);

        // ---- Settings, in the set-up order of CpuSetup
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void CpuCodeSet(CpuHandle cpu, uint code);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void NestcpuCodeSet(CpuHandle cpu, uint code);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void RomRamOperationSet(CpuHandle cpu, uint selector);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void E2RomRamOperationSet(CpuHandle cpu, uint value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void SystemData2Set(CpuHandle cpu, byte* record96);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void CasetTypeSet(CpuHandle cpu, uint type);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void CasetProtectSet(CpuHandle cpu, uint bits);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void KiteCasetProtectSet(CpuHandle cpu, uint bits);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void FileRSegmentSet(CpuHandle cpu, uint segment);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void ParameterWorkSet(CpuHandle cpu, byte* record96);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void StatusLatchSizeSet(CpuHandle cpu, uint flags);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void SystemData1Set(CpuHandle cpu, byte* record41);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void SystemDataSet(CpuHandle cpu, byte* record38);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void SystemData3Set(CpuHandle cpu, byte* record56);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void SystemData6Set(CpuHandle cpu, byte* record16);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void ExtendFileRSet(CpuHandle cpu, byte* blockMap72);
        // Examines nothing and changes nothing: the floor of a call.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern void ExtendCasetSizeSet(CpuHandle cpu, uint size);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ExtendFileRGet(CpuHandle cpu, byte* buffer72);

        // ---- Designations
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceConvert(CpuHandle cpu, DeviceConvertRequest* request);
        // For a batch that holds its own reference to the object.
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceConvert(IntPtr cpu, DeviceConvertRequest* request);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceCheckConvert(CpuHandle cpu, DeviceDesignationRecord* record);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceDesignationDiagnose(CpuHandle cpu, DeviceDesignationRecord* record,
                                                              DeviceDesignationDiagnosis* diagnosis);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceLocationGet(CpuHandle cpu, uint address, DeviceLocation* locations,
                                                      int capacity, int* found);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceAddressTextGet(CpuHandle cpu, DeviceAddressRecord* record, IntPtr* text);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceAddressConvert(CpuHandle cpu, DeviceAddressRecord* record, uint* value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceNameGet(CpuHandle cpu, DeviceNameRecord* buffer);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DeviceVocabularyGet(CpuHandle cpu, uint index, DeviceVocabulary* entry);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint RadixConvert(CpuHandle cpu, IntPtr text, int radix, int* destination);

        // ---- Blocks and write protection
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ExtendFileRBlockNumberAddressGet(CpuHandle cpu, int blockNumber, uint* address);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint WriteProtectCheck(CpuHandle cpu, int firstAddress, int lastAddress);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint KiteWriteProtectCheck(CpuHandle cpu, int firstAddress, int lastAddress);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint WriteProtectWindowGet(CpuHandle cpu, uint index, WriteProtectWindow* window);

        // ---- Area queries: sizes and addresses returned directly
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint CasetSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ParameterAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MainProgramAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MainProgramSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MainMiconSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub1ProgramAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub1ProgramSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub1MiconSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub2ProgramSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub3ProgramSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint CommentAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint CommentSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ExtendCommentAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ExtendCommentSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint FileRAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint FileRSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StatusLatchFileRAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StatusLatchFileRSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StatusLatchDataAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StatusLatchDataSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint SamplingTraceAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint SamplingTraceSizeGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MoniterWorkAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint CpuTypeAddressGet(CpuHandle cpu);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint SedgeParameterSizeGet(CpuHandle cpu);

        // ---- Area queries: Address3 + Flag8
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MemoryCasetInfomation1AddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MemoryCasetInfomation2AddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MemoryCasetInfomation3AddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ParameterWorkAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint FileRSegmentAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint RunFlagAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint RunWriteAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ParameterDefaultAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ExtendFileRAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint BreakdownHistoryAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint OnlineSamplingTraceAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint OnlineStatusLatchAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint SubProgramMemoryAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint QuillParameterAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint NewLinkInfomationAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint RootingParameterAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint PIWorkAreaAddressGet(CpuHandle cpu, byte* address3, byte* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint RefreshParameterAddressGet(CpuHandle cpu, byte* address3, byte* flag);

        // ---- Area queries: Address3 + Flag32, Out32 + Flag32, one byte, the PI table
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StepRunBreakAddressGet(CpuHandle cpu, byte* address3, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StepRunDeviceBreakAddressGet(CpuHandle cpu, byte* address3, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint MainMiconAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint Sub1MiconAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint ProperCodeAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint StepRunAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint SfcWorkAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint CardInformationAddressGet(CpuHandle cpu, uint* address, uint* flag);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint QuillParameterSizeGet(CpuHandle cpu, byte* value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint QuillUnitequipSheetsGet(CpuHandle cpu, byte* value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint DataBlockNumberGet(CpuHandle cpu, byte* value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern uint PITableAddressGet(CpuHandle cpu, int index, uint* value);
    }
}
