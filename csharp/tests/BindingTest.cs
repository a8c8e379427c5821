// The binding's answers on the default and on hosts' own set-ups, its
// errors, its disposal, and the native memory its strings and objects leave
// behind (none).
using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.InteropServices;

namespace Kocpu.Tests
{
    internal static class BindingTest
    {
        private struct ConversionCase
        {
            public Family Family;
            public string Text;
            public uint Address;
            public int Type;
            public int Number;
            public string Name;
            public int Radix;
            public ConversionCase(Family family, string text, uint address, int type, int number, string name, int radix)
            {
                Family = family; Text = text; Address = address; Type = type; Number = number; Name = name; Radix = radix;
            }
        }

        // The default set-ups: Wren's D from 0x8800 (D100 two bytes a point
        // on), M0 at 0x8400 with L and S sharing its bytes.
        private static readonly ConversionCase[] Conversions =
        {
            new ConversionCase(Family.Wren, "D100", 0x88C8, 0x00000002, 100, "D", 10),  // word device
            new ConversionCase(Family.Wren, "K4M0", 0x8400, 0x00010401, 0, "M", 10),    // 16 bits from M0
            new ConversionCase(Family.Wren, "D100.F", 0x88C8, 0x00020F02, 100, "D", 10),  // bit 15 of D100
            new ConversionCase(Family.Wren, "M9000", 0, 0, 9000, "M", 10),             // SM9000; address checked apart
        };

        internal static void Run()
        {
            using (Cpu wren = new Cpu(Family.Wren))
            {
                foreach (ConversionCase c in Conversions)
                {
                    Conversion conversion = wren.Convert(c.Text);
                    if (c.Address != 0) Check.Equal(c.Address, conversion.Address, c.Text + " address");
                    if (c.Type != 0) Check.Equal(c.Type, conversion.Type, c.Text + " type");
                    Check.Equal(c.Number, conversion.Number, c.Text + " number");
                    Check.Equal(c.Name, conversion.Name, c.Text + " name");
                    Check.Equal(c.Radix, conversion.Radix, c.Text + " radix");
                    Check.Equal(c.Text, conversion.Designation, c.Text + " designation");
                }
                // SM9000 is the first special relay: where M9000 lies, SM9000 does.
                Check.Equal(wren.Convert("SM9000").Address, wren.Convert("M9000").Address, "M9000 is SM9000");
                Check.Equal("word", wren.Convert("D100").Unit, "D unit");
                Check.Equal("bit", wren.Convert("X10").Unit, "Wren's X is a bit device (unit 5)");
                Check.Equal(5, wren.Convert("X10").Type, "Wren's X type word");
                Check.Equal("K4", wren.Convert("K4M0").Form, "digit form");
                Check.Equal(".F", wren.Convert("D100.F").Form, "bit form");
                Check.Equal(16, wren.Convert("X1F").Radix, "X is hexadecimal");

                DesignationsRefused(wren);
                Counts(wren);
                Batches(wren);
                Lookups(wren);
                Protection(wren);
                Areas(wren);
            }
            using (Cpu finch = new Cpu("finch")) Check.Equal(1, finch.Convert("X10").Type, "Finch's X is unit 1");
            Setups();
            Families();
            Constants();
            Disposal();
            Radixes();
        }

        private static void DesignationsRefused(Cpu wren)
        {
            Diagnosis lower = wren.Diagnose("d100");
            Check.Equal(Results.DeviceNameError, lower.Result, "d100 result");
            Check.Equal("ResultDeviceNameError", lower.ResultName, "d100 result name");
            Check.Equal("ReasonLowerCase", lower.ReasonName, "d100 reason");
            Check.Equal((int?)0, lower.Position, "d100 position");
            Check.Equal(1, lower.Length, "d100 length");
            Check.Equal("D100", lower.Suggestion, "d100 suggestion");
            Check.That(!lower.Accepted, "d100 is refused");

            DesignationException error = Check.Throws<DesignationException>(() => wren.Convert("D1024"), "D1024 throws");
            if (error != null)
            {
                Check.Equal(Results.DeviceNumberError, error.Result, "D1024 result");
                Check.Equal("ReasonNumberRange", error.Diagnosis.ReasonName, "D1024 reason");
                Check.Equal((int?)1, error.Diagnosis.Position, "D1024 position: the number");
                Check.Equal(4, error.Diagnosis.Length, "D1024 length");
                Check.Equal("\"1024\" lies past the last point of D: D is D0 to D1023 here.", error.Diagnosis.Message,
                            "D1024 message names the live range");
                Check.Equal((string)null, error.Diagnosis.Suggestion, "D1024 no suggestion");
            }
            Diagnosis accepted = wren.Diagnose("D100");
            Check.That(accepted.Accepted && accepted.Reason == 0 && accepted.Position == null, "D100 diagnosis accepts");
            Check.Equal("D100: word device D, number 100, address 0x0088C8", accepted.Message, "D100 sentence");

            // A character past ASCII: two UTF-8 bytes at fault, one UTF-16 unit.
            Diagnosis accent = wren.Diagnose("Dé1");
            Check.Equal("ReasonTextInvalid", accent.ReasonName, "é reason");
            Check.Equal((int?)1, accent.Position, "é position in the string");
            Check.Equal(1, accent.Length, "é length in the string");
            Check.That(accent.Message.StartsWith("\"\\xC3\\xA9\" (U+00E9)", StringComparison.Ordinal),
                       "é quoted by its bytes and named by its code point: " + accent.Message);
            // A character past the Basic Multilingual Plane is two UTF-16 units.
            Diagnosis emoji = wren.Diagnose("X\U0001F600");
            Check.That(emoji.Position == 1 && emoji.Length == 2, "a surrogate pair is one character at fault");
            // The text is read by its length: a NUL inside it is a byte at fault.
            Check.That(!wren.Diagnose("D1\0").Accepted, "D1 with a NUL behind it is refused");
            Check.That(!wren.Diagnose("").Accepted && wren.Diagnose("").ReasonName == "ReasonEmpty", "empty text");
            Check.That(!wren.Diagnose(new string('D', 100000)).Accepted, "a long text is refused, not a crash");
            Check.Throws<ArgumentNullException>(() => wren.Convert(null), "null text");
        }

        private static void Counts(Cpu wren)
        {
            // D1020 to D1023 are the last four points of D.
            Check.Equal(0x88C8u, wren.Convert("D100", 4).Address, "a count that fits");
            Diagnosis past = wren.Diagnose("D1020", 10);
            Check.Equal(Results.DevicePointsError, past.Result, "a count past the end");
            Check.Equal((int?)4, past.Available, "the points still available");
            Check.Equal((int?)null, wren.Diagnose("D1020").Available, "no count, nothing available to say");
            // Word access: a plain bit device at a multiple of 16 only.
            Check.That(wren.Diagnose("M16", 1, wordAccess: true).Accepted, "M16 word access");
            Check.Equal("ReasonWordAccess", wren.Diagnose("M5", 1, wordAccess: true).ReasonName, "M5 word access");
            Check.That(wren.Diagnose("M5", 1).Accepted, "M5 any access");
            Check.Throws<ArgumentOutOfRangeException>(() => wren.Convert("D100", -1), "a negative count");
        }

        private static void Batches(Cpu wren)
        {
            Batch batch = wren.ConvertMany(new[] { "D100", "X1F", "xx", "D1024" });
            Check.Equal(4, batch.Count, "batch size");
            Check.Equal(2, batch.Accepted, "batch accepted");
            Check.Equal(0u, batch.Results[0], "batch D100");
            Check.Equal(0x88C8u, batch.Addresses[0], "batch D100 address");
            Check.Equal(Results.DeviceNumberError, batch.Results[3], "batch D1024 result");
            Check.Equal(0u, batch.Addresses[3], "a refused item's address is 0");
            Check.That(batch[1] is Conversion && batch[1].Accepted, "batch item 1 converts");
            Diagnosis refused = batch[2] as Diagnosis;
            Check.That(refused != null && !refused.Accepted && refused.Designation == "xx", "batch item 2 is its diagnosis");
            Check.Equal(4, batch.Count(item => item != null), "the batch enumerates");
            for (int i = 0; i < batch.Count; ++i)
            {
                Conversion conversion = batch[i] as Conversion;
                if (conversion == null) continue;
                Check.Equal(conversion.Address, batch.Addresses[i], "column and item agree " + i);
                Check.Equal(conversion.Type, batch.Types[i], "type column " + i);
                Check.Equal(conversion.Number, batch.Numbers[i], "number column " + i);
            }
            Batch counted = wren.ConvertMany(new[] { "D1020", "D1000" }, 10);
            Check.That(counted.Results[0] == Results.DevicePointsError && counted.Results[1] == 0, "a batch's count");
            Check.Equal(0, wren.ConvertMany(new string[0]).Count, "an empty batch");
            // Text past ASCII and a text far longer than the rest share the batch's one buffer.
            Batch mixed = wren.ConvertMany(new[] { "Dé1", "D100", new string('D', 5000), "X1F" });
            Check.That(mixed.Results[0] == Results.DeviceNameError && mixed.Results[1] == 0 &&
                       mixed.Results[2] != 0 && mixed.Results[3] == 0 && mixed.Addresses[1] == 0x88C8,
                       "a batch of mixed texts: " + string.Join(" ", mixed.Results));
            Check.Throws<ArgumentException>(() => wren.ConvertMany(new[] { "D1", null }), "a null item");
        }

        private static void Lookups(Cpu wren)
        {
            IReadOnlyList<Location> byte8400 = wren.Where(0x8400);
            Check.Equal("M0 L0 S0", string.Join(" ", byte8400.Select(l => l.Designation)), "M, L and S share 0x8400");
            Check.That(byte8400.All(l => l.Points == 8 && l.Unit == "bit"), "eight bit points each");
            IReadOnlyList<Location> high = wren.Where(0x88C9);
            Check.That(high.Count == 1 && high[0].Designation == "D100" && high[0].ByteOffset == 1 && high[0].Unit == "word",
                       "0x88C9 is the high byte of D100");
            Check.Equal(0, wren.Where(0x1000000).Count, "past three bytes no device");
            // Every location converts back to its byte, the high byte of a word to its low byte.
            foreach (uint address in new uint[] { 0x8400, 0x88C8, 0x88C9 })
                foreach (Location location in wren.Where(address))
                    Check.Equal(address - (location.Unit == "word" ? (uint)location.ByteOffset : 0u),
                                wren.Convert(location.Designation).Address, location.Designation + " round trip");

            DeviceCode d100 = wren.DeviceCode(0xA8, number: 100);
            Check.Equal("D100", d100.Text, "0xA8 renders as D");
            Device d = wren.Devices().First(device => device.Name == "D");
            Check.Equal(d.DeviceCode, (uint?)d100.Code, "DeviceAddressConvert and the vocabulary agree on D's code");
            Check.Equal(1024, d.PointCount, "D's live points");
            Check.Equal(0x8800u, d.BaseAddress, "D0 lies 100 points below D100");
            DeviceCodeException none = Check.Throws<DeviceCodeException>(() => wren.DeviceCode(0x01), "no device 0x01");
            if (none != null) Check.Equal(Results.DeviceNameError, none.Result, "no device result");
            Check.Equal("SM", wren.Devices()[0].Name, "the vocabulary starts with SM");
        }

        private static void Protection(Cpu wren)
        {
            // Cassette protect bit 2 guards 0x28000 to 0x2BFFF.
            Check.That(wren.WriteProtected(0x28000, 0x28FFF), "bit 2's range is protected");
            Check.That(wren.WriteProtected(0x20000, 0x43FFF), "a range across it is protected");
            Check.That(!wren.WriteProtected(0x20000, 0x27FFF), "bits 0 and 1 are clear");
            KocpuException unchecked_ = Check.Throws<KocpuException>(() => wren.WriteProtected(0x1F000, 0x1FFFF),
                                                                  "below the cassette no check compares");
            if (unchecked_ != null)
                Check.Equal("not checked: 0x01F000-0x01FFFF (no protect check of this CPU compares these addresses)",
                            unchecked_.Message, "the part not checked is named");
            Check.Throws<ArgumentException>(() => wren.WriteProtected(2, 1), "first above last");
        }

        private static void Areas(Cpu wren)
        {
            IReadOnlyList<Area> map = wren.MemoryMap();
            Area cassette = map.First(area => area.Name == "memory cassette");
            Check.Equal((uint?)0x18000, cassette.Size, "cassette type 6 is 0x18000 bytes");
            Check.Equal("bytes", cassette.Unit, "cassette unit");
            Area main = map.First(area => area.Name == "main program");
            Check.That(main.Size == 4096 && main.Unit == "words" && main.Query == "MainProgramAddressGet", "main program");
            IReadOnlyList<Block> blocks = wren.Blocks();
            Check.Equal(256, blocks.Count, "blocks 1 to 256");
            Check.Equal("ER1\\R0", blocks[0].Designation, "block 1's designation");
            using (Cpu lark = new Cpu(Family.Lark))
            {
                Block first = lark.Blocks()[0];
                Check.That(first.Map != null && first.Address.HasValue, "Lark keeps a block map and block starts");
                if (first.Result == 0)
                    Check.Equal(lark.Convert("ER1\\R0").Address, first.Address.Value, "block 1 starts at ER1\\R0");
            }
        }

        private static void Setups()
        {
            // A host's own point counts: D of 2000 points (system data 1, bytes 12-13).
            CpuSetup setup = CpuSetup.Default(Family.Wren);
            setup.SystemData1[12] = 2000 & 0xFF;
            setup.SystemData1[13] = 2000 >> 8;
            using (Cpu host = Cpu.Create(Family.Wren, setup))
            {
                Check.That(host.Diagnose("D1999").Accepted, "D1999 within 2000 points");
                Check.Equal(Results.DeviceNumberError, host.Diagnose("D2000").Result, "D2000 past them");
                Check.Equal("host setup", host.Source, "source of a host set-up");
                setup.SystemData1[12] = 0;
                Check.That(host.Diagnose("D1999").Accepted, "the object keeps its own copy of the records");
            }
            using (Cpu bare = Cpu.Create(Family.Wren, new CpuSetup()))
                Check.Equal(Results.DeviceNumberError, bare.Diagnose("D0").Result, "no point counts stored: D0 is out of range");
            CpuSetup shortRecord = new CpuSetup { SystemData1 = new byte[10] };
            Check.Throws<ArgumentException>(() => Cpu.Create(Family.Wren, shortRecord), "a record of the wrong size");
            using (Cpu plover = new Cpu(Family.Plover))
                Check.That(plover.Devices().Select(d => d.Name).SequenceEqual(new[] { "W", "X", "Y" }), "Plover names W, X, Y");
        }

        // The numbers of the reasons and result codes are the module's: each
        // constant's name is the one the module gives its number.
        private static void Constants()
        {
            foreach (var field in typeof(Reasons).GetFields())
                Check.Equal("Reason" + field.Name, Reasons.Name((uint)field.GetValue(null)), "Reasons." + field.Name);
            foreach (var field in typeof(Results).GetFields())
                Check.Equal("Result" + field.Name, Results.Name((uint)field.GetValue(null)), "Results." + field.Name);
            Check.Equal((string)null, Reasons.Name(23), "no reason 23");
        }

        private static void Families()
        {
            Check.Equal("wren finch lark heron egret plover robin", string.Join(" ", Cpu.Families), "the families");
            for (int i = 0; i < Cpu.Families.Count; ++i) Check.Equal((Family)i, Cpu.FamilyParse(Cpu.Families[i]), Cpu.Families[i]);
            ArgumentException unknown = Check.Throws<ArgumentException>(() => new Cpu("sparrow"), "an unknown family");
            if (unknown != null) Check.That(unknown.Message.Contains("wren, finch"), "the message names the families");
        }

        private static void Disposal()
        {
            Cpu cpu = new Cpu(Family.Heron);
            Batch batch = cpu.ConvertMany(new[] { "D100" });
            Check.That(!cpu.IsDisposed, "not disposed");
            cpu.Dispose();
            cpu.Dispose();
            Check.That(cpu.IsDisposed, "disposed");
            Check.Throws<ObjectDisposedException>(() => cpu.Convert("D100"), "a call after Dispose");
            Check.Throws<ObjectDisposedException>(() => cpu.MemoryMap(), "the map after Dispose");
            Check.Throws<ObjectDisposedException>(() => { object item = batch[0]; }, "a batch item after Dispose");
            Check.Equal(0u, batch.Results[0], "the batch's columns stay");
        }

        private static void Radixes()
        {
            Check.Equal(31, Cpu.Radix("1F", 16), "1F hexadecimal");
            Check.Equal(10, Cpu.Radix("10"), "base 10 by default");
            Check.Equal(int.MaxValue, Cpu.Radix("99999999999"), "clamped at 2147483647");
            RadixException empty = Check.Throws<RadixException>(() => Cpu.Radix(""), "empty text");
            if (empty != null) Check.Equal(Results.DeviceNameError, empty.Result, "empty text result");
            RadixException later = Check.Throws<RadixException>(() => Cpu.Radix("1G", 16), "a later character");
            if (later != null) Check.Equal(Results.DeviceNumberError, later.Result, "later character result");
            Check.Throws<ArgumentOutOfRangeException>(() => Cpu.Radix("1", 1), "base 1");
            Check.Throws<ArgumentOutOfRangeException>(() => Cpu.Radix("1", 37), "base 37");
        }

        // ---- Native memory: every string the module hands out released, every object deleted

        [StructLayout(LayoutKind.Sequential)]
        private struct MallInfo2
        {
            public UIntPtr arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
        }

        [DllImport("libc.so.6")]
        private static extern MallInfo2 mallinfo2();

        private static long HeapInUse()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
            MallInfo2 info = mallinfo2();
            return (long)info.uordblks.ToUInt64() + (long)info.hblkhd.ToUInt64();
        }

        // Runs work twice as often after a warm-up and answers the native heap's growth.
        private static long Growth(Action<int> work, int rounds)
        {
            work(rounds / 10);
            long before = HeapInUse();
            work(rounds);
            long growth = HeapInUse() - before;
            Console.WriteLine("native heap growth over " + rounds + " rounds: " + growth + " bytes");
            return growth;
        }

        internal static void StringsRun()
        {
            const long Allowed = 256 * 1024;
            using (Cpu lark = new Cpu(Family.Lark))
            {
                // Messages and suggestions (d100 has one), the device names of
                // conversions (ER01\R is made, not a shared name), rendered texts.
                string[] texts = { "d100", "D99999", "ER01\\R100", "XG0", "K9M0", "ER300\\R0", "D100" };
                long diagnoses = Growth(n =>
                {
                    for (int i = 0; i < n; ++i)
                        foreach (string text in texts) lark.Diagnose(text, i % 2 == 0 ? (int?)null : 3);
                }, 20000);
                Check.That(diagnoses < Allowed, "diagnoses leave no native memory (grew " + diagnoses + " bytes)");
                long conversions = Growth(n =>
                {
                    for (int i = 0; i < n; ++i)
                        foreach (string text in texts)
                        {
                            try { lark.Convert(text); } catch (DesignationException) { }
                        }
                }, 20000);
                Check.That(conversions < Allowed, "conversions leave no native memory (grew " + conversions + " bytes)");
                long codes = Growth(n =>
                {
                    for (int i = 0; i < n; ++i)
                    {
                        lark.DeviceCode(0xA8, number: (uint)i % 1000);
                        try { lark.DeviceCode(0x01); } catch (DeviceCodeException) { }
                    }
                }, 50000);
                Check.That(codes < Allowed, "device codes leave no native memory (grew " + codes + " bytes)");
            }
            // Objects never disposed are deleted by their finalisers.
            long objects = Growth(n =>
            {
                for (int i = 0; i < n; ++i) new Cpu(Family.Robin).Convert("EM3\\EM100");
            }, 5000);
            Check.That(objects < Allowed, "finalised objects leave no native memory (grew " + objects + " bytes)");
            long disposed = Growth(n =>
            {
                for (int i = 0; i < n; ++i)
                    using (Cpu cpu = new Cpu(Family.Heron)) cpu.Where(0x8400);
            }, 5000);
            Check.That(disposed < Allowed, "disposed objects leave no native memory (grew " + disposed + " bytes)");
        }
    }
}
