// The memory map, the extended file register blocks and write protection
// over any range, answered from the exports: the area queries in one table,
// the block map and block starts, the windows of the protect checks.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using Kocpu.Interop;

namespace Kocpu
{
    public sealed unsafe partial class Cpu
    {
        // One query's answer in one shape, whatever the export's outputs.
        private struct AreaAnswer
        {
            public uint Result;  // 0, ResultNotSupported or ResultAreaNotAvailable
            public uint Value;
            public bool Written;  // false: the query succeeded but left the address alone
            public bool HasFlag;
            public uint Flag;
        }

        private delegate AreaAnswer AreaQuery(CpuHandle cpu);

        private sealed class AreaRow
        {
            public string Area;
            public string AddressName;  // the export, for people who call it themselves
            public AreaQuery Address;   // null: the area has no address query
            public string SizeName;
            public AreaQuery Size;      // null: no size query
            public string Unit;

            public AreaRow(string area, string addressName, AreaQuery address, string sizeName, AreaQuery size,
                           string unit)
            {
                Area = area;
                AddressName = addressName;
                Address = address;
                SizeName = sizeName;
                Size = size;
                Unit = unit;
            }
        }

        // Sizes and addresses returned directly: 0x1800001 in place of the
        // value means the family does not provide the query, 0x1802027 that
        // the area does not exist.
        private static AreaQuery Direct(Func<CpuHandle, uint> query)
        {
            return cpu =>
            {
                uint value = query(cpu);
                if (value == Results.NotSupported || value == Results.AreaNotAvailable)
                    return new AreaAnswer { Result = value, Written = true };
                return new AreaAnswer { Value = value, Written = true };
            };
        }

        private delegate uint Address3Flag8Query(CpuHandle cpu, byte* address3, byte* flag);
        private delegate uint Address3Flag32Query(CpuHandle cpu, byte* address3, uint* flag);
        private delegate uint Out32Flag32Query(CpuHandle cpu, uint* address, uint* flag);
        private delegate uint ByteQuery(CpuHandle cpu, byte* value);

        private static AreaQuery Address3Flag8(Address3Flag8Query query)
        {
            return cpu =>
            {
                byte* address = stackalloc byte[3];
                address[0] = address[1] = address[2] = 0;
                byte flag = 0;
                uint result = query(cpu, address, &flag);
                return new AreaAnswer { Result = result, Value = Address3(address), Written = true, HasFlag = true, Flag = flag };
            };
        }

        private static AreaQuery Address3Flag32(Address3Flag32Query query)
        {
            return cpu =>
            {
                byte* address = stackalloc byte[3];
                address[0] = address[1] = address[2] = 0;
                uint flag = 0;
                uint result = query(cpu, address, &flag);
                return new AreaAnswer { Result = result, Value = Address3(address), Written = true, HasFlag = true, Flag = flag };
            };
        }

        // A query may succeed without writing the address (the step run
        // address of CPU codes 152 and 154); a value no 24-bit address has tells.
        private static AreaQuery Out32Flag32(Out32Flag32Query query)
        {
            return cpu =>
            {
                const uint Unwritten = 0xFFFFFFFF;
                uint address = Unwritten, flag = 0;
                uint result = query(cpu, &address, &flag);
                return new AreaAnswer { Result = result, Value = address, Written = address != Unwritten, HasFlag = true, Flag = flag };
            };
        }

        private static AreaQuery Byte(ByteQuery query)
        {
            return cpu =>
            {
                byte value = 0;
                uint result = query(cpu, &value);
                return new AreaAnswer { Result = result, Value = value, Written = true };
            };
        }

        private static AreaQuery PITableEntry(int index)
        {
            return cpu =>
            {
                uint value = 0;
                uint result = Native.PITableAddressGet(cpu, index, &value);
                return new AreaAnswer { Result = result, Value = value, Written = true };
            };
        }

        private static uint Address3(byte* bytes)
        {
            return (uint)(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16));
        }

        // area  address export  address query  size export  size query  unit
        private static readonly AreaRow[] AreaRows =
        {
            new AreaRow("memory cassette", "", null, "CasetSizeGet", Direct(Native.CasetSizeGet), "bytes"),
            new AreaRow("parameters", "ParameterAddressGet", Direct(Native.ParameterAddressGet), "", null, ""),
            new AreaRow("main program", "MainProgramAddressGet", Direct(Native.MainProgramAddressGet),
                        "MainProgramSizeGet", Direct(Native.MainProgramSizeGet), "words"),
            new AreaRow("main micon program", "MainMiconAddressGet", Out32Flag32(Native.MainMiconAddressGet),
                        "MainMiconSizeGet", Direct(Native.MainMiconSizeGet), "bytes"),
            new AreaRow("sub program 1", "Sub1ProgramAddressGet", Direct(Native.Sub1ProgramAddressGet),
                        "Sub1ProgramSizeGet", Direct(Native.Sub1ProgramSizeGet), "words"),
            new AreaRow("sub 1 micon program", "Sub1MiconAddressGet", Out32Flag32(Native.Sub1MiconAddressGet),
                        "Sub1MiconSizeGet", Direct(Native.Sub1MiconSizeGet), "bytes"),
            new AreaRow("sub program 2", "", null, "Sub2ProgramSizeGet", Direct(Native.Sub2ProgramSizeGet), "words"),
            new AreaRow("sub program 3", "", null, "Sub3ProgramSizeGet", Direct(Native.Sub3ProgramSizeGet), "words"),
            new AreaRow("comments", "CommentAddressGet", Direct(Native.CommentAddressGet), "CommentSizeGet",
                        Direct(Native.CommentSizeGet), "words"),
            new AreaRow("extension comments", "ExtendCommentAddressGet", Direct(Native.ExtendCommentAddressGet),
                        "ExtendCommentSizeGet", Direct(Native.ExtendCommentSizeGet), ""),
            new AreaRow("file registers", "(R0)", Direct(Native.FileRAddressGet), "FileRSizeGet",
                        Direct(Native.FileRSizeGet), "words"),
            new AreaRow("status latch file registers", "StatusLatchFileRAddressGet",
                        Direct(Native.StatusLatchFileRAddressGet), "StatusLatchFileRSizeGet",
                        Direct(Native.StatusLatchFileRSizeGet), "words"),
            new AreaRow("status latch data", "StatusLatchDataAddressGet", Direct(Native.StatusLatchDataAddressGet),
                        "StatusLatchDataSizeGet", Direct(Native.StatusLatchDataSizeGet), "bytes"),
            new AreaRow("sampling trace", "SamplingTraceAddressGet", Direct(Native.SamplingTraceAddressGet),
                        "SamplingTraceSizeGet", Direct(Native.SamplingTraceSizeGet), "bytes"),
            new AreaRow("monitor work", "MoniterWorkAddressGet", Direct(Native.MoniterWorkAddressGet), "", null, ""),
            new AreaRow("CPU type", "CpuTypeAddressGet", Direct(Native.CpuTypeAddressGet), "", null, ""),
            new AreaRow("memory cassette information 1", "MemoryCasetInfomation1AddressGet",
                        Address3Flag8(Native.MemoryCasetInfomation1AddressGet), "", null, ""),
            new AreaRow("memory cassette information 2", "MemoryCasetInfomation2AddressGet",
                        Address3Flag8(Native.MemoryCasetInfomation2AddressGet), "", null, ""),
            new AreaRow("memory cassette information 3", "MemoryCasetInfomation3AddressGet",
                        Address3Flag8(Native.MemoryCasetInfomation3AddressGet), "", null, ""),
            new AreaRow("parameter work", "ParameterWorkAddressGet", Address3Flag8(Native.ParameterWorkAddressGet),
                        "", null, ""),
            new AreaRow("file register segment", "FileRSegmentAddressGet",
                        Address3Flag8(Native.FileRSegmentAddressGet), "", null, ""),
            new AreaRow("run flag", "RunFlagAddressGet", Address3Flag8(Native.RunFlagAddressGet), "", null, ""),
            new AreaRow("run write", "RunWriteAddressGet", Address3Flag8(Native.RunWriteAddressGet), "", null, ""),
            new AreaRow("parameter default", "ParameterDefaultAddressGet",
                        Address3Flag8(Native.ParameterDefaultAddressGet), "", null, ""),
            new AreaRow("extended file registers", "ExtendFileRAddressGet",
                        Address3Flag8(Native.ExtendFileRAddressGet), "", null, ""),
            new AreaRow("breakdown history", "BreakdownHistoryAddressGet",
                        Address3Flag8(Native.BreakdownHistoryAddressGet), "", null, ""),
            new AreaRow("online sampling trace", "OnlineSamplingTraceAddressGet",
                        Address3Flag8(Native.OnlineSamplingTraceAddressGet), "", null, ""),
            new AreaRow("online status latch", "OnlineStatusLatchAddressGet",
                        Address3Flag8(Native.OnlineStatusLatchAddressGet), "", null, ""),
            new AreaRow("step run break", "StepRunBreakAddressGet", Address3Flag32(Native.StepRunBreakAddressGet),
                        "", null, ""),
            new AreaRow("step run device break", "StepRunDeviceBreakAddressGet",
                        Address3Flag32(Native.StepRunDeviceBreakAddressGet), "", null, ""),
            new AreaRow("sub program memory", "SubProgramMemoryAddressGet",
                        Address3Flag8(Native.SubProgramMemoryAddressGet), "", null, ""),
            new AreaRow("network parameters", "QuillParameterAddressGet",
                        Address3Flag8(Native.QuillParameterAddressGet), "SedgeParameterSizeGet",
                        Direct(Native.SedgeParameterSizeGet), ""),
            new AreaRow("network parameter size (system data 3)", "", null, "QuillParameterSizeGet",
                        Byte(Native.QuillParameterSizeGet), ""),
            new AreaRow("network unit sheets", "", null, "QuillUnitequipSheetsGet",
                        Byte(Native.QuillUnitequipSheetsGet), "sheets"),
            new AreaRow("data block number", "", null, "DataBlockNumberGet", Byte(Native.DataBlockNumberGet),
                        "number"),
            new AreaRow("new link information", "NewLinkInfomationAddressGet",
                        Address3Flag8(Native.NewLinkInfomationAddressGet), "", null, ""),
            new AreaRow("routing parameter", "RootingParameterAddressGet",
                        Address3Flag8(Native.RootingParameterAddressGet), "", null, ""),
            new AreaRow("PI work area", "PIWorkAreaAddressGet", Address3Flag8(Native.PIWorkAreaAddressGet), "",
                        null, ""),
            new AreaRow("refresh parameter", "RefreshParameterAddressGet",
                        Address3Flag8(Native.RefreshParameterAddressGet), "", null, ""),
            new AreaRow("proper code", "ProperCodeAddressGet", Out32Flag32(Native.ProperCodeAddressGet), "", null, ""),
            new AreaRow("step run", "StepRunAddressGet", Out32Flag32(Native.StepRunAddressGet), "", null, ""),
            new AreaRow("SFC work", "SfcWorkAddressGet", Out32Flag32(Native.SfcWorkAddressGet), "", null, ""),
            new AreaRow("card information", "CardInformationAddressGet",
                        Out32Flag32(Native.CardInformationAddressGet), "", null, ""),
            new AreaRow("PI table 0", "PITableAddressGet 0", PITableEntry(0), "", null, ""),
            new AreaRow("PI table 1", "PITableAddressGet 1", PITableEntry(1), "", null, ""),
            new AreaRow("PI table 2", "PITableAddressGet 2", PITableEntry(2), "", null, ""),
            new AreaRow("PI table 3", "PITableAddressGet 3", PITableEntry(3), "", null, ""),
        };

        /// <summary>
        /// The memory areas the family knows, in a fixed order: name, the query
        /// that answers, address, size, unit, present. A row whose queries the
        /// family does not provide is left out.
        /// </summary>
        public IReadOnlyList<Area> MemoryMap()
        {
            CpuHandle cpu = Handle;
            List<Area> areas = new List<Area>();
            foreach (AreaRow row in AreaRows)
            {
                AreaAnswer address = row.Address != null ? row.Address(cpu) : new AreaAnswer { Result = Results.NotSupported };
                AreaAnswer size = row.Size != null ? row.Size(cpu) : new AreaAnswer { Result = Results.NotSupported };
                if (address.Result == Results.NotSupported && size.Result == Results.NotSupported) continue;
                bool hasAddress = address.Result != Results.NotSupported;
                bool hasSize = size.Result == 0;
                bool? present;
                if (address.Result == Results.AreaNotAvailable) present = false;
                else if (address.Result != 0) present = null;
                else if (address.HasFlag) present = address.Flag != 0;
                else present = hasAddress ? true : (bool?)null;
                areas.Add(new Area(row.Area, hasAddress ? row.AddressName : row.SizeName,
                                   address.Result == 0 && address.Written ? address.Value : (uint?)null,
                                   hasSize ? size.Value : (uint?)null,
                                   hasSize && row.Unit.Length != 0 ? row.Unit : null, present));
            }
            return areas.AsReadOnly();
        }

        /// <summary>
        /// The extended file register blocks 1 to 256: start, the answer to the
        /// designation ERk\R0 of its first register, and its block map entry.
        /// </summary>
        public IReadOnlyList<Block> Blocks()
        {
            const int LastBlock = 256;
            CpuHandle cpu = Handle;
            byte[] map = new byte[CpuSetup.BlockMapSize];
            bool held;
            fixed (byte* bytes = map) held = Native.ExtendFileRGet(cpu, bytes) == 0;
            List<Block> blocks = new List<Block>(LastBlock);
            for (int block = 1; block <= LastBlock; ++block)
            {
                string designation = "ER" + block.ToString(CultureInfo.InvariantCulture) + "\\R0";
                DesignationAnswer answer = Answer(cpu, designation, -1);
                Conversion conversion = answer as Conversion;
                uint result = conversion != null ? 0 : ((Diagnosis)answer).Result;
                // The block's start: the block address export's on the families
                // that have one, elsewhere the address its designation converts to.
                uint start = 0;
                uint? address = null;
                if (Native.ExtendFileRBlockNumberAddressGet(cpu, block, &start) == 0) address = start;
                else if (conversion != null) address = conversion.Address;
                blocks.Add(new Block(block, address, designation, result, held ? MapEntry(map, block) : null));
            }
            return blocks.AsReadOnly();
        }

        // An exclusion bit outweighs the presence bit. Block k is bit k % 8 of
        // byte 8 (k / 32) + (k % 32) / 8, its exclusion bit four bytes on.
        private static string MapEntry(byte[] map, int block)
        {
            int presence = 8 * (block / 32) + (block % 32) / 8;
            int bit = 1 << (block % 8);
            if ((map[presence + 4] & bit) != 0) return "excluded";
            return (map[presence] & bit) != 0 ? "present" : "absent";
        }

        private const uint CheckWriteProtect = 0;  // WriteProtectCheck's windows
        private const uint CheckKite = 1;          // KiteWriteProtectCheck's

        /// <summary>
        /// Whether a write to the addresses first to last (inclusive) meets a
        /// protected range. The range is cut at the edges of the windows within
        /// which the module's checks compare, and each part is asked of the
        /// checks whose window holds it: true when a part is protected, false
        /// when every part was checked and none is.
        /// </summary>
        /// <exception cref="ArgumentException">first lies above last.</exception>
        /// <exception cref="KocpuException">A part no check of this CPU could judge; the message names the parts.</exception>
        public bool WriteProtected(uint first, uint last)
        {
            if (first > last) throw new ArgumentException("first lies above last", "first");
            CpuHandle cpu = Handle;
            List<WriteProtectWindow> windows = new List<WriteProtectWindow>();
            List<ulong> cuts = new List<ulong>();  // the first address of a part, past the range's own
            WriteProtectWindow window;
            while (Native.WriteProtectWindowGet(cpu, (uint)windows.Count, &window) == 0)
            {
                windows.Add(window);
                foreach (ulong cut in new[] { (ulong)(uint)window.first, (ulong)(uint)window.last + 1 })
                {
                    if (cut > first && cut <= last && !cuts.Contains(cut)) cuts.Add(cut);
                }
            }
            cuts.Sort();
            cuts.Add((ulong)last + 1);
            bool protectedPart = false;
            uint uncheckedResult = 0;
            StringBuilder unchecked_ = new StringBuilder();
            ulong partFirst = first;
            foreach (ulong cut in cuts)
            {
                uint partLast = (uint)(cut - 1);
                uint answer = PartCheck(cpu, windows, (uint)partFirst, partLast, out string why);
                if (answer == Results.WriteProtected) protectedPart = true;
                else if (why != null)
                {
                    if (uncheckedResult == 0) uncheckedResult = answer;
                    unchecked_.Append(unchecked_.Length == 0 ? "not checked: " : "; ");
                    unchecked_.AppendFormat(CultureInfo.InvariantCulture, "0x{0:X6}-0x{1:X6} ({2})", (uint)partFirst,
                                            partLast, why);
                }
                partFirst = cut;
            }
            if (protectedPart) return true;
            if (unchecked_.Length != 0) throw new KocpuException(unchecked_.ToString(), uncheckedResult);
            return false;
        }

        // One part's answer: ResultWriteProtected when a check that compares it
        // says so; 0 with why null when every check that compares it cleared
        // it; else why says what left it unchecked (no check compares it, or a
        // check answered another result, which is returned).
        private static uint PartCheck(CpuHandle cpu, List<WriteProtectWindow> windows, uint first, uint last,
                                      out string why)
        {
            why = null;
            int asked = 0;
            uint other = 0;
            foreach (uint check in new[] { CheckWriteProtect, CheckKite })
            {
                bool compared = false;
                foreach (WriteProtectWindow w in windows)
                {
                    if (w.check == check && first >= (uint)w.first && last <= (uint)w.last) compared = true;
                }
                if (!compared) continue;
                ++asked;
                // Every window lies below 0x80000000, so the part's addresses
                // are the same numbers to the module's signed comparisons.
                uint result = check == CheckWriteProtect
                                  ? Native.WriteProtectCheck(cpu, (int)first, (int)last)
                                  : Native.KiteWriteProtectCheck(cpu, (int)first, (int)last);
                if (result == Results.WriteProtected) return result;
                if (result != 0 && other == 0) other = result;
            }
            if (asked == 0)
            {
                why = "no protect check of this CPU compares these addresses";
                return 0;
            }
            if (other != 0) why = Text.ResultText(other);
            return other;
        }
    }
}
