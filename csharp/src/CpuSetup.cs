// The settings of a connected CPU as a host holds them: the one-number
// settings and the byte records the CPU reports, stored into a new object in
// the order the settings depend on each other.
using System;
using Kocpu.Interop;

namespace Kocpu
{
    /// <summary>The seven controller families the module serves.</summary>
    public enum Family
    {
        /// <summary>The Wren family.</summary>
        Wren,
        /// <summary>The Finch family.</summary>
        Finch,
        /// <summary>The Lark family.</summary>
        Lark,
        /// <summary>The Heron family.</summary>
        Heron,
        /// <summary>The Egret family.</summary>
        Egret,
        /// <summary>The Plover family, whose W, X and Y lie in ranges of its own system data.</summary>
        Plover,
        /// <summary>The Robin family, with its extension memories EM and ED.</summary>
        Robin,
    }

    /// <summary>
    /// The settings a CPU object is made with: what the connected CPU reports, as
    /// the setters of the C interface take it. Every record is copied whole; a
    /// record left null is stored as zeros, as a profile that leaves it out.
    /// The byte layouts are the header's (include/kocpu/kocpu.h).
    /// </summary>
    public sealed class CpuSetup
    {
        /// <summary>Bytes of the parameter record.</summary>
        public const int ParameterWorkSize = 96;
        /// <summary>Bytes of system data 1 (the point counts).</summary>
        public const int SystemData1Size = 41;
        /// <summary>Bytes of system data 2.</summary>
        public const int SystemData2Size = 96;
        /// <summary>Bytes of system data 3 (the Heron families).</summary>
        public const int SystemData3Size = 56;
        /// <summary>Bytes of system data 6 (Egret).</summary>
        public const int SystemData6Size = 16;
        /// <summary>Bytes of the Plover system data (its W, X and Y ranges).</summary>
        public const int PloverSystemDataSize = 38;
        /// <summary>Bytes of the extended file register block map.</summary>
        public const int BlockMapSize = 72;

        /// <summary>The CPU code of the connected CPU (CpuCodeSet).</summary>
        public uint CpuCode { get; set; }
        /// <summary>The series CPU code (NestcpuCodeSet); 130 unless set.</summary>
        public uint NestcpuCode { get; set; } = 130;
        /// <summary>The memory cassette type (CasetTypeSet).</summary>
        public uint CasetType { get; set; }
        /// <summary>The operation mode selector (RomRamOperationSet).</summary>
        public uint RomRamOperation { get; set; }
        /// <summary>The E2ROM operation switch (E2RomRamOperationSet; the Heron families).</summary>
        public uint E2RomRamOperation { get; set; }
        /// <summary>The cassette write-protect switch bits (CasetProtectSet).</summary>
        public uint CasetProtect { get; set; }
        /// <summary>The Kite write-protect bits (KiteCasetProtectSet; the Heron families).</summary>
        public uint KiteCasetProtect { get; set; }
        /// <summary>The file register segment number (FileRSegmentSet).</summary>
        public uint FileRSegment { get; set; }
        /// <summary>The status latch flags (StatusLatchSizeSet): bit 0 data, bit 1 file registers.</summary>
        public uint StatusLatch { get; set; }
        /// <summary>The parameter record, 96 bytes (ParameterWorkSet).</summary>
        public byte[] ParameterWork { get; set; }
        /// <summary>System data 1, 41 bytes (SystemData1Set); not read on Plover.</summary>
        public byte[] SystemData1 { get; set; }
        /// <summary>System data 2, 96 bytes (SystemData2Set).</summary>
        public byte[] SystemData2 { get; set; }
        /// <summary>System data 3, 56 bytes (SystemData3Set; the Heron families).</summary>
        public byte[] SystemData3 { get; set; }
        /// <summary>System data 6, 16 bytes (SystemData6Set; Egret).</summary>
        public byte[] SystemData6 { get; set; }
        /// <summary>The Plover system data, 38 bytes (SystemDataSet; Plover, in place of system data 1).</summary>
        public byte[] PloverSystemData { get; set; }
        /// <summary>The extended file register block map, 72 bytes (ExtendFileRSet).</summary>
        public byte[] BlockMap { get; set; }

        /// <summary>
        /// The family's built-in default settings: the set-up the kocpu tool and
        /// the Python package use when no profile is given.
        /// </summary>
        public static CpuSetup Default(Family family)
        {
            return DefaultSetups.Get(family);
        }

        /// <summary>A copy whose records are copies too.</summary>
        public CpuSetup Clone()
        {
            CpuSetup copy = (CpuSetup)MemberwiseClone();
            copy.ParameterWork = Copy(ParameterWork);
            copy.SystemData1 = Copy(SystemData1);
            copy.SystemData2 = Copy(SystemData2);
            copy.SystemData3 = Copy(SystemData3);
            copy.SystemData6 = Copy(SystemData6);
            copy.PloverSystemData = Copy(PloverSystemData);
            copy.BlockMap = Copy(BlockMap);
            return copy;
        }

        private static byte[] Copy(byte[] record)
        {
            return record == null ? null : (byte[])record.Clone();
        }

        // Each record is handed over whole and at its full size: the module
        // copies as many bytes as the record has, so a short array would be
        // read past its end.
        private static byte[] Record(byte[] record, int size, string name)
        {
            if (record == null) return new byte[size];
            if (record.Length != size)
            {
                throw new ArgumentException(name + " is " + size + " bytes, not " + record.Length, name);
            }
            return record;
        }

        internal void Check()
        {
            Record(ParameterWork, ParameterWorkSize, "ParameterWork");
            Record(SystemData1, SystemData1Size, "SystemData1");
            Record(SystemData2, SystemData2Size, "SystemData2");
            Record(SystemData3, SystemData3Size, "SystemData3");
            Record(SystemData6, SystemData6Size, "SystemData6");
            Record(PloverSystemData, PloverSystemDataSize, "PloverSystemData");
            Record(BlockMap, BlockMapSize, "BlockMap");
        }

        // The dependencies between the setters: the CPU code before the
        // operation mode (code 161 maps the selector differently), the mode
        // before its E2ROM switch (which acts on mode 1 only), system data 2
        // before the cassette type (its capacity code sets a type that the
        // cassette type setter keeps and sizes), the parameter record before
        // the status latch flags (the record resets both status latch sizes),
        // the system data records after the parameter record (their points of
        // R win), and the block map last.
        internal unsafe void Apply(CpuHandle cpu, Family family)
        {
            fixed (byte* parameterWork = Record(ParameterWork, ParameterWorkSize, "ParameterWork"))
            fixed (byte* systemData1 = Record(SystemData1, SystemData1Size, "SystemData1"))
            fixed (byte* systemData2 = Record(SystemData2, SystemData2Size, "SystemData2"))
            fixed (byte* systemData3 = Record(SystemData3, SystemData3Size, "SystemData3"))
            fixed (byte* systemData6 = Record(SystemData6, SystemData6Size, "SystemData6"))
            fixed (byte* plover = Record(PloverSystemData, PloverSystemDataSize, "PloverSystemData"))
            fixed (byte* blockMap = Record(BlockMap, BlockMapSize, "BlockMap"))
            {
                Native.CpuCodeSet(cpu, CpuCode);
                Native.NestcpuCodeSet(cpu, NestcpuCode);
                Native.RomRamOperationSet(cpu, RomRamOperation);
                Native.E2RomRamOperationSet(cpu, E2RomRamOperation);
                Native.SystemData2Set(cpu, systemData2);
                Native.CasetTypeSet(cpu, CasetType);
                Native.CasetProtectSet(cpu, CasetProtect);
                Native.KiteCasetProtectSet(cpu, KiteCasetProtect);
                Native.FileRSegmentSet(cpu, FileRSegment);
                Native.ParameterWorkSet(cpu, parameterWork);
                Native.StatusLatchSizeSet(cpu, StatusLatch);
                // Plover keeps its device ranges in a system data record of its own.
                if (family == Family.Plover)
                    Native.SystemDataSet(cpu, plover);
                else
                    Native.SystemData1Set(cpu, systemData1);
                Native.SystemData3Set(cpu, systemData3);
                Native.SystemData6Set(cpu, systemData6);
                Native.ExtendFileRSet(cpu, blockMap);
            }
        }
    }
}
