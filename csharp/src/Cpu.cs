// The CPU object of one family with its settings stored, and its designation
// calls. Every call reaches the module through the handle, which the runtime
// holds for the length of each native call, so Dispose on another thread
// never deletes the object under a call that runs.
using System;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using System.Runtime.CompilerServices;
using Kocpu.Interop;

namespace Kocpu
{
    /// <summary>
    /// A CPU object of one model family with its settings stored. Dispose it (a
    /// <c>using</c> block) to release it at once; one that is never disposed is
    /// released by its finaliser. Queries may run on several threads at once on
    /// one object; distinct objects are independent.
    /// </summary>
    public sealed unsafe partial class Cpu : IDisposable
    {
        private readonly CpuHandle handle;
        private readonly CpuSetup setup;

        /// <summary>The family names, as the kocpu tool spells them: wren, finch, lark, heron, egret, plover, robin.</summary>
        public static readonly ReadOnlyCollection<string> Families = new ReadOnlyCollection<string>(
            new[] { "wren", "finch", "lark", "heron", "egret", "plover", "robin" });

        /// <summary>A CPU object of the family with its built-in default settings (as the tool's default profile).</summary>
        public Cpu(Family family) : this(family, CpuSetup.Default(family), "built-in default")
        {
        }

        /// <summary>A CPU object of the family named (one of <see cref="Families"/>) with its built-in default settings.</summary>
        /// <exception cref="ArgumentException">No family has the name.</exception>
        public Cpu(string family) : this(FamilyParse(family))
        {
        }

        private Cpu(Family family, CpuSetup settings, string source)
        {
            if (settings == null) throw new ArgumentNullException("settings");
            settings.Check();
            handle = Create(family);
            Family = family;
            Source = source;
            setup = settings.Clone();
            setup.Apply(handle, family);
        }

        /// <summary>
        /// A CPU object of the family with the host's own settings: what the
        /// connected CPU reports, stored in the order the settings depend on
        /// each other.
        /// </summary>
        /// <exception cref="ArgumentException">A record is not of its size.</exception>
        public static Cpu Create(Family family, CpuSetup settings)
        {
            return new Cpu(family, settings, "host setup");
        }

        /// <summary>The family of the name (one of <see cref="Families"/>).</summary>
        /// <exception cref="ArgumentException">No family has the name.</exception>
        public static Family FamilyParse(string name)
        {
            int index = name == null ? -1 : Families.IndexOf(name);
            if (index < 0)
            {
                throw new ArgumentException("unknown family " + (name == null ? "null" : "\"" + name + "\"") +
                                            "; the families are " + string.Join(", ", Families), "family");
            }
            return (Family)index;
        }

        private static CpuHandle Create(Family family)
        {
            CpuHandle made;
            switch (family)
            {
                case Family.Wren: made = Native.CommunicationCPUWren(); break;
                case Family.Finch: made = Native.CommunicationCPUFinch(); break;
                case Family.Lark: made = Native.CommunicationCPULark(); break;
                case Family.Heron: made = Native.CommunicationCPUHeron(); break;
                case Family.Egret: made = Native.CommunicationCPUEgret(); break;
                case Family.Plover: made = Native.CommunicationCPUPlover(); break;
                case Family.Robin: made = Native.CommunicationCPURobin(); break;
                default: throw new ArgumentOutOfRangeException("family", family, "not a family");
            }
            if (made.IsInvalid)
            {
                made.Dispose();
                throw new OutOfMemoryException("no memory for a " + Families[(int)family] + " object");
            }
            return made;
        }

        /// <summary>The model family.</summary>
        public Family Family { get; }

        /// <summary>Where the settings came from: "built-in default" or "host setup".</summary>
        public string Source { get; }

        /// <summary>A copy of the settings in force.</summary>
        public CpuSetup Setup { get { return setup.Clone(); } }

        /// <summary>True after <see cref="Dispose"/>.</summary>
        public bool IsDisposed { get { return handle.IsClosed; } }

        /// <summary>Releases the CPU object; every later call throws ObjectDisposedException.</summary>
        public void Dispose()
        {
            handle.Dispose();
        }

        internal CpuHandle Handle
        {
            get
            {
                if (handle.IsClosed) throw new ObjectDisposedException("Cpu", "the CPU object is disposed");
                return handle;
            }
        }

        private static int CountGet(int? count)
        {
            if (!count.HasValue) return -1;
            if (count.Value < 0)
            {
                throw new ArgumentOutOfRangeException("count", count.Value,
                                                      "count is 0 to 2147483647, or null for no count check");
            }
            return count.Value;
        }

        private static void TextCheck(string text)
        {
            if (text == null) throw new ArgumentNullException("text");
        }

        /// <summary>
        /// The conversion of a designation; with count, the points that must fit
        /// behind it (words of 16 points for a plain bit device).
        /// </summary>
        /// <exception cref="DesignationException">The designation is refused; its Diagnosis says why.</exception>
        public Conversion Convert(string text, int? count = null)
        {
            TextCheck(text);
            DesignationAnswer answer = Answer(Handle, text, CountGet(count));
            Conversion conversion = answer as Conversion;
            if (conversion == null) throw new DesignationException((Diagnosis)answer);
            return conversion;
        }

        /// <summary>
        /// What the module says of a designation, accepted or refused; never
        /// throws for a refusal. wordAccess asks for word access, where a bit
        /// device number must be a multiple of 16.
        /// </summary>
        public Diagnosis Diagnose(string text, int? count = null, bool wordAccess = false)
        {
            TextCheck(text);
            int points = CountGet(count);
            CpuHandle cpu = Handle;
            byte[] buffer = Text.BufferGet(text.Length);
            fixed (byte* bytes = buffer)
            {
                int length = Text.Encode(text, bytes, buffer.Length);
                return DiagnosisMake(cpu, text, bytes, length, points, wordAccess);
            }
        }

        /// <summary>
        /// The conversions of many designations in one pass: columns of result
        /// codes, addresses, type words and numbers, and the items built when read.
        /// </summary>
        public Batch ConvertMany(IEnumerable<string> texts, int? count = null)
        {
            if (texts == null) throw new ArgumentNullException("texts");
            int points = CountGet(count);
            string[] items = new List<string>(texts).ToArray();
            for (int i = 0; i < items.Length; ++i)
            {
                if (items[i] == null) throw new ArgumentException("item " + i + " is null", "texts");
            }
            CpuHandle cpu = Handle;
            uint[] results = new uint[items.Length];
            uint[] addresses = new uint[items.Length];
            int[] types = new int[items.Length];
            int[] numbers = new int[items.Length];
            int accepted = 0, longest = 0;
            foreach (string text in items) longest = Math.Max(longest, text.Length);
            byte[] buffer = Text.BufferGet(longest);
            byte* address = stackalloc byte[3];
            // One reference to the object for the whole batch: a Dispose on
            // another thread waits for the end of it to delete the object.
            bool referenced = false;
            cpu.DangerousAddRef(ref referenced);
            try
            {
                IntPtr pointer = cpu.DangerousGetHandle();
                fixed (byte* bytes = buffer)
                {
                    for (int i = 0; i < items.Length; ++i)
                    {
                        int length = Text.Encode(items[i], bytes, buffer.Length);
                        KoStringBorrowed holder;
                        IntPtr designation = Text.Borrow(&holder, bytes, length);
                        int available = points, type = 0, number = 0;
                        DeviceConvertRequest request = Request(&designation, address, &available, &type, &number);
                        uint result = Native.DeviceConvert(pointer, &request);
                        results[i] = result;
                        if (result == 0)
                        {
                            ++accepted;
                            addresses[i] = (uint)(address[0] | (address[1] << 8) | (address[2] << 16));
                            types[i] = type;
                            numbers[i] = number;
                        }
                    }
                }
            }
            finally
            {
                if (referenced) cpu.DangerousRelease();
            }
            return new Batch(this, items, points, results, addresses, types, numbers, accepted);
        }

        // DeviceConvert's argument: the caller's string and outputs.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static DeviceConvertRequest Request(IntPtr* designation, byte* address, int* count, int* type,
                                                    int* number)
        {
            DeviceConvertRequest request;
            request.designation = designation;
            request.address = address;
            request.count = count;
            request.deviceType = type;
            request.deviceNumber = number;
            return request;
        }

        // The answer of one designation: DeviceConvert, and on a refusal the
        // diagnosis.
        internal DesignationAnswer Answer(CpuHandle cpu, string text, int points)
        {
            byte[] buffer = Text.BufferGet(text.Length);
            fixed (byte* bytes = buffer)
            {
                int length = Text.Encode(text, bytes, buffer.Length);
                KoStringBorrowed holder;
                IntPtr designation = Text.Borrow(&holder, bytes, length);
                byte* address = stackalloc byte[3];
                int available = points, type = 0, number = 0;
                DeviceConvertRequest request = Request(&designation, address, &available, &type, &number);
                uint result = Native.DeviceConvert(cpu, &request);
                if (result != 0) return DiagnosisMake(cpu, text, bytes, length, points, false);
                return new Conversion(text, (uint)(address[0] | (address[1] << 8) | (address[2] << 16)), type,
                                      number, this, points);
            }
        }

        // The name and radix DeviceCheckConvert hands back for a text that
        // converts (access mode 1, as DeviceConvert reads it).
        internal Conversion.NameFacts NameFactsGet(string text, int points)
        {
            CpuHandle cpu = Handle;
            Conversion.NameFacts facts = new Conversion.NameFacts { Name = string.Empty };
            byte[] buffer = Text.BufferGet(text.Length);
            fixed (byte* bytes = buffer)
            {
                int length = Text.Encode(text, bytes, buffer.Length);
                KoStringBorrowed holder;
                DeviceDesignationRecord record = default(DeviceDesignationRecord);
                record.designation = Text.Borrow(&holder, bytes, length);
                record.count = points;
                record.accessMode = 1;
                try
                {
                    if (Native.DeviceCheckConvert(cpu, &record) == 0)
                    {
                        facts.Radix = record.radix;
                        facts.Name = Text.Take(ref record.deviceName) ?? string.Empty;
                    }
                }
                finally
                {
                    Text.Release(ref record.deviceName);
                }
            }
            return facts;
        }

        private static Diagnosis DiagnosisMake(CpuHandle cpu, string text, byte* bytes, int length, int points,
                                               bool wordAccess)
        {
            KoStringBorrowed holder;
            DeviceDesignationRecord record = default(DeviceDesignationRecord);
            record.designation = Text.Borrow(&holder, bytes, length);
            record.count = points;
            record.accessMode = wordAccess ? 0 : 1;
            DeviceDesignationDiagnosis diagnosis = default(DeviceDesignationDiagnosis);
            diagnosis.result = ~0u;
            diagnosis.position = -1;
            uint result;
            uint? reason = null;
            int? position = null;
            int span = 0;
            string message, suggestion = null;
            try
            {
                Native.DeviceDesignationDiagnose(cpu, &record, &diagnosis);
                if (diagnosis.message == IntPtr.Zero)
                {
                    // No diagnosis was made (no memory; the answer left as it
                    // was): the text is still judged by the check itself, with
                    // the result's own text.
                    DeviceDesignationRecord check = record;
                    try
                    {
                        result = Native.DeviceCheckConvert(cpu, &check);
                    }
                    finally
                    {
                        Text.Release(ref check.deviceName);
                    }
                    message = Text.ResultText(result);
                }
                else
                {
                    result = diagnosis.result;
                    reason = diagnosis.reason;
                    if (diagnosis.position >= 0)
                    {
                        int first = Text.CharacterIndex(bytes, length, diagnosis.position);
                        position = first;
                        span = Text.CharacterIndex(bytes, length, diagnosis.position + diagnosis.length) - first;
                    }
                    message = Text.Take(ref diagnosis.message);
                    suggestion = Text.Take(ref diagnosis.suggestion);
                }
            }
            finally
            {
                Text.Release(ref diagnosis.message);
                Text.Release(ref diagnosis.suggestion);
            }
            // The check says that a count does not fit but not how much would;
            // DeviceConvert tells, with the same count.
            int? available = null;
            if (result == Results.DevicePointsError)
            {
                IntPtr designation = record.designation;
                byte* address = stackalloc byte[3];
                int left = points, type = 0, number = 0;
                DeviceConvertRequest request = Request(&designation, address, &left, &type, &number);
                if (Native.DeviceConvert(cpu, &request) == Results.DevicePointsError) available = left;
            }
            return new Diagnosis(text, result, reason, position, span, message, suggestion, available);
        }

        /// <summary>The devices whose points the byte address holds, in the module's order.</summary>
        public IReadOnlyList<Location> Where(uint address)
        {
            CpuHandle cpu = Handle;
            DeviceLocation[] locations = new DeviceLocation[8];
            int found = 0;
            for (;;)
            {
                uint result;
                fixed (DeviceLocation* first = locations)
                    result = Native.DeviceLocationGet(cpu, address, first, locations.Length, &found);
                if (result != 0) throw new KocpuException(Text.ResultText(result), result);
                if (found <= locations.Length) break;
                locations = new DeviceLocation[found];
            }
            List<Location> answer = new List<Location>(found);
            for (int i = 0; i < found; ++i)
            {
                DeviceLocation location = locations[i];
                answer.Add(new Location(Text.Field(location.designation, 16), location.deviceNumber,
                                        location.pointCount, location.byteOffset,
                                        TypeWord.UnitText((int)location.unit), (int)location.radix));
            }
            return answer.AsReadOnly();
        }

        /// <summary>
        /// The Text and Code of a device given by the controller's own codes.
        /// </summary>
        /// <exception cref="DeviceCodeException">The model has no such device.</exception>
        public Kocpu.DeviceCode DeviceCode(byte device, byte qualifier = 0, uint number = 0, ushort modifiers = 0,
                                           ushort extensionModifiers = 0)
        {
            CpuHandle cpu = Handle;
            DeviceAddressRecord record;
            record.deviceCode = device;
            record.qualifierCode = qualifier;
            record.numberLow = (ushort)(number & 0xFFFF);
            record.numberHigh = (ushort)(number >> 16);
            record.modifiers = modifiers;
            record.extensionModifiers = extensionModifiers;
            IntPtr rendered = IntPtr.Zero;
            string text = null;
            try
            {
                if (Native.DeviceAddressTextGet(cpu, &record, &rendered) == 0) text = Text.Take(ref rendered);
            }
            finally
            {
                Text.Release(ref rendered);
            }
            uint code = 0;
            uint result = Native.DeviceAddressConvert(cpu, &record, &code);
            if (result != 0) throw new DeviceCodeException(Text.ResultText(result), result, text);
            return new Kocpu.DeviceCode(text, code);
        }

        /// <summary>The devices the object's designations name, with their live point counts and addresses.</summary>
        public IReadOnlyList<Device> Devices()
        {
            CpuHandle cpu = Handle;
            List<Device> devices = new List<Device>();
            DeviceVocabulary entry;
            for (uint index = 0; ; ++index)
            {
                entry = default(DeviceVocabulary);
                entry.size = (uint)sizeof(DeviceVocabulary);
                if (Native.DeviceVocabularyGet(cpu, index, &entry) != 0) break;
                devices.Add(new Device(Text.Field(entry.name, 4), entry.unit, (int)entry.radix, entry.firstNumber,
                                       entry.numberEnd, entry.pointCount, entry.numberCount, entry.baseAddress,
                                       entry.deviceCode == 0xFFFFFFFF ? (uint?)null : entry.deviceCode));
            }
            return devices.AsReadOnly();
        }

        // Digit text reads the same on every family; one object serves Radix
        // for the life of the process.
        private static CpuHandle radixCpu;
        private static readonly object radixLock = new object();

        /// <summary>
        /// Digit text to a number, clamped at 2147483647. Base 10 takes the
        /// decimal digits, any other base (0 or 2 to 36) the hexadecimal ones,
        /// and the number is read as far as its digits belong to the base.
        /// </summary>
        /// <exception cref="ArgumentOutOfRangeException">The base is not 0 or 2 to 36.</exception>
        /// <exception cref="RadixException">The text is empty or holds a character that is no digit.</exception>
        public static int Radix(string text, int radixBase = 10)
        {
            TextCheck(text);
            // Another base converts every text to 0, which answers nothing.
            if (radixBase != 0 && (radixBase < 2 || radixBase > 36))
                throw new ArgumentOutOfRangeException("radixBase", radixBase, "base is 0 or 2 to 36");
            lock (radixLock)
            {
                if (radixCpu == null) radixCpu = Create(Family.Wren);
            }
            byte[] buffer = Text.BufferGet(text.Length);
            fixed (byte* bytes = buffer)
            {
                int length = Text.Encode(text, bytes, buffer.Length);
                KoStringBorrowed holder;
                IntPtr borrowed = Text.Borrow(&holder, bytes, length);
                int value = 0;
                uint result = Native.RadixConvert(radixCpu, borrowed, radixBase, &value);
                if (result != 0) throw new RadixException(Text.ResultText(result), result, text);
                return value;
            }
        }

        /// <summary>The family and where its settings came from.</summary>
        public override string ToString()
        {
            return "Cpu " + Families[(int)Family] + " (" + Source + ")" + (IsDisposed ? ", disposed" : "");
        }
    }

    /// <summary>The result codes of the module (the header's Result* macros).</summary>
    public static class Results
    {
        /// <summary>Success.</summary>
        public const uint Success = 0;
        /// <summary>The family does not provide the operation.</summary>
        public const uint NotSupported = 0x1800001;
        /// <summary>No memory could be obtained for an output.</summary>
        public const uint NoMemory = 0x1800002;
        /// <summary>Designation or device name not valid for this model.</summary>
        public const uint DeviceNameError = 0x1802001;
        /// <summary>The number part is not valid or lies outside the device's points.</summary>
        public const uint DeviceNumberError = 0x1802002;
        /// <summary>The requested points run past the end of the device's range.</summary>
        public const uint DevicePointsError = 0x1802005;
        /// <summary>Extended file register block number not allowed or block not present.</summary>
        public const uint BlockNumberError = 0x1802006;
        /// <summary>The address range overlaps a write-protected range.</summary>
        public const uint WriteProtected = 0x1802008;
        /// <summary>No extended file register block starts at the address.</summary>
        public const uint BlockAddressError = 0x1802021;
        /// <summary>The memory area does not exist on the CPU in use.</summary>
        public const uint AreaNotAvailable = 0x1802027;

        /// <summary>The macro name of a result code ("ResultDeviceNameError"), or null for an unknown code.</summary>
        public static string Name(uint result)
        {
            return Interop.Text.ResultName(result);
        }

        /// <summary>The module's short English text for a result code.</summary>
        public static string Text(uint result)
        {
            return Interop.Text.ResultText(result);
        }
    }
}
