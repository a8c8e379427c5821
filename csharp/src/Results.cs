// The answers of a CPU object, each an immutable value with the fields the
// Python package and the kocpu tool give the same question.
using System;
using System.Globalization;

namespace Kocpu
{
    /// <summary>What a designation came to: a <see cref="Conversion"/> or a <see cref="Diagnosis"/>.</summary>
    public abstract class DesignationAnswer
    {
        internal DesignationAnswer(string designation)
        {
            Designation = designation;
        }

        /// <summary>The designation as it was given.</summary>
        public string Designation { get; }

        /// <summary>True when the designation converts.</summary>
        public abstract bool Accepted { get; }
    }

    /// <summary>An accepted designation: where the device lies and what it is.</summary>
    public sealed class Conversion : DesignationAnswer
    {
        private readonly Cpu cpu;
        private readonly int count;
        private NameFacts names;

        // The name and radix DeviceCheckConvert gives the designation.
        internal sealed class NameFacts
        {
            public string Name;
            public int Radix;
        }

        internal Conversion(string designation, uint address, int type, int number, Cpu cpu, int count)
            : base(designation)
        {
            Address = address;
            Type = type;
            Number = number;
            this.cpu = cpu;
            this.count = count;
        }

        /// <summary>Byte address of the device in the CPU memory (24 bits).</summary>
        public uint Address { get; }
        /// <summary>The device type word: unit (bits 0-7), digit count or bit number (8-15), form (16-19).</summary>
        public int Type { get; }
        /// <summary>The device number.</summary>
        public int Number { get; }

        // Asked of the object when first read, since most hosts want the
        // address alone and the question is one more call into the module.
        private NameFacts Names
        {
            get
            {
                NameFacts facts = names;
                if (facts == null)
                {
                    facts = cpu.NameFactsGet(Designation, count);
                    names = facts;
                }
                return facts;
            }
        }

        /// <summary>
        /// The normalised device name (D for D9000, though SD is used; ER1\R for a
        /// block), asked of the CPU object when first read.
        /// </summary>
        /// <exception cref="ObjectDisposedException">First read after the CPU object was disposed.</exception>
        public string Name { get { return Names.Name; } }
        /// <summary>Radix of the device number in the designation: 10 or 16 (read as <see cref="Name"/> is).</summary>
        /// <exception cref="ObjectDisposedException">First read after the CPU object was disposed.</exception>
        public int Radix { get { return Names.Radix; } }
        /// <summary>"bit" or "word".</summary>
        public string Unit { get { return TypeWord.UnitText(Type); } }
        /// <summary>"plain", "K1" to "K8" (digit designation) or ".0" to ".F" (bit of a word).</summary>
        public string Form { get { return TypeWord.FormText(Type); } }
        /// <summary>Always true, as on a Diagnosis of an accepted designation.</summary>
        public override bool Accepted { get { return true; } }

        /// <summary>A readable form: designation, address, unit, form and number.</summary>
        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, "{0}: {1} {2} {3}, address 0x{4:X6}",
                                 Designation, Unit, Form, Number, Address);
        }
    }

    /// <summary>What the module says of a designation, accepted or refused.</summary>
    public sealed class Diagnosis : DesignationAnswer
    {
        internal Diagnosis(string designation, uint result, uint? reason, int? position, int length,
                           string message, string suggestion, int? available)
            : base(designation)
        {
            Result = result;
            Reason = reason;
            Position = position;
            Length = length;
            Message = message;
            Suggestion = suggestion;
            Available = available;
        }

        /// <summary>The result code; 0 when the designation is accepted.</summary>
        public uint Result { get; }
        /// <summary>Name of the result code, e.g. "ResultDeviceNameError".</summary>
        public string ResultName { get { return Interop.Text.ResultName(Result); } }
        /// <summary>The reason number (a <see cref="Reasons"/> value); 0 when accepted, null when the module gave none.</summary>
        public uint? Reason { get; }
        /// <summary>Name of the reason, e.g. "ReasonLowerCase"; null with no reason.</summary>
        public string ReasonName { get { return Reason.HasValue ? Reasons.Name(Reason.Value) : null; } }
        /// <summary>Index in <see cref="DesignationAnswer.Designation"/> (UTF-16 units) of the first character at fault, or null.</summary>
        public int? Position { get; }
        /// <summary>UTF-16 units at fault; 0 when Position is null.</summary>
        public int Length { get; }
        /// <summary>One English sentence on what the designation is or what is wrong.</summary>
        public string Message { get; }
        /// <summary>An accepted designation close to the text, or null.</summary>
        public string Suggestion { get; }
        /// <summary>With ResultDevicePointsError: the points that still fit; else null.</summary>
        public int? Available { get; }
        /// <summary>True when the designation converts.</summary>
        public override bool Accepted { get { return Result == 0; } }

        /// <summary>The reason's name and the message.</summary>
        public override string ToString()
        {
            return Designation + ": " + (ReasonName ?? ResultName) + ": " + Message;
        }
    }

    /// <summary>One device whose points a byte address holds.</summary>
    public sealed class Location
    {
        internal Location(string designation, int number, int points, int byteOffset, string unit, int radix)
        {
            Designation = designation;
            Number = number;
            Points = points;
            ByteOffset = byteOffset;
            Unit = unit;
            Radix = radix;
        }

        /// <summary>Designation of the first point the byte holds.</summary>
        public string Designation { get; }
        /// <summary>Number of that point as written in the designation.</summary>
        public int Number { get; }
        /// <summary>Points the byte holds: up to 8 of a bit device, 1 of a word device.</summary>
        public int Points { get; }
        /// <summary>Word device: 0 the low byte of the point, 1 the high byte; bit device: points of the byte before the run.</summary>
        public int ByteOffset { get; }
        /// <summary>"bit" or "word".</summary>
        public string Unit { get; }
        /// <summary>Radix of the number in the designation: 10 or 16.</summary>
        public int Radix { get; }

        /// <summary>The designation and the points.</summary>
        public override string ToString()
        {
            return Designation + " (" + Points + (Points == 1 ? " point)" : " points)");
        }
    }

    /// <summary>One memory area of the CPU in use, as the area queries answer it.</summary>
    public sealed class Area
    {
        internal Area(string name, string query, uint? address, uint? size, string unit, bool? present)
        {
            Name = name;
            Query = query;
            Address = address;
            Size = size;
            Unit = unit;
            Present = present;
        }

        /// <summary>The memory area, e.g. "main program".</summary>
        public string Name { get; }
        /// <summary>The export that answers for it, e.g. "MainProgramAddressGet".</summary>
        public string Query { get; }
        /// <summary>Start address, or null when the area has none here.</summary>
        public uint? Address { get; }
        /// <summary>Size in <see cref="Unit"/>, or null when the family gives none.</summary>
        public uint? Size { get; }
        /// <summary>Unit of the size ("bytes", "words", ...), or null.</summary>
        public string Unit { get; }
        /// <summary>Whether the area exists on the CPU in use; null when not known.</summary>
        public bool? Present { get; }

        /// <summary>The area, its address and its size.</summary>
        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, "{0}: {1} {2} {3}", Name,
                                 Address.HasValue ? "0x" + Address.Value.ToString("X6", CultureInfo.InvariantCulture) : "-",
                                 Size.HasValue ? Size.Value.ToString(CultureInfo.InvariantCulture) : "-", Unit);
        }
    }

    /// <summary>One extended file register block.</summary>
    public sealed class Block
    {
        internal Block(int number, uint? address, string designation, uint result, string map)
        {
            Number = number;
            Address = address;
            Designation = designation;
            Result = result;
            Map = map;
        }

        /// <summary>Extended file register block number, 1 to 256.</summary>
        public int Number { get; }
        /// <summary>Start address of the block, or null.</summary>
        public uint? Address { get; }
        /// <summary>The designation of its first register, ERk\R0.</summary>
        public string Designation { get; }
        /// <summary>Result code of converting that designation.</summary>
        public uint Result { get; }
        /// <summary>Name of the result code.</summary>
        public string ResultName { get { return Interop.Text.ResultName(Result); } }
        /// <summary>"present", "absent" or "excluded" in the block map; null without a map.</summary>
        public string Map { get; }

        /// <summary>The block, its start and its answer.</summary>
        public override string ToString()
        {
            return Designation + " " + (Address.HasValue ? "0x" + Address.Value.ToString("X6", CultureInfo.InvariantCulture) : "-") +
                   " " + ResultName;
        }
    }

    /// <summary>The model's device for a record of controller device codes.</summary>
    public sealed class DeviceCode
    {
        internal DeviceCode(string text, uint code)
        {
            Text = text;
            Code = code;
        }

        /// <summary>The designation text the record renders to, or null.</summary>
        public string Text { get; }
        /// <summary>The model's device code of the device.</summary>
        public uint Code { get; }

        /// <summary>The text and the code.</summary>
        public override string ToString()
        {
            return (Text ?? "-") + " 0x" + Code.ToString("X4", CultureInfo.InvariantCulture);
        }
    }

    /// <summary>One device the object's designations name, with its live facts.</summary>
    public sealed class Device
    {
        internal Device(string name, uint unit, int radix, int firstNumber, int numberEnd, int pointCount,
                        int numberCount, uint baseAddress, uint? deviceCode)
        {
            Name = name;
            Unit = TypeWord.UnitText((int)unit);
            Radix = radix;
            FirstNumber = firstNumber;
            NumberEnd = numberEnd;
            PointCount = pointCount;
            NumberCount = numberCount;
            BaseAddress = baseAddress;
            DeviceCode = deviceCode;
        }

        /// <summary>The name a designation begins with (SM, TS, X, EM).</summary>
        public string Name { get; }
        /// <summary>"bit" or "word".</summary>
        public string Unit { get; }
        /// <summary>Radix of its numbers, 10 or 16.</summary>
        public int Radix { get; }
        /// <summary>The first number it is written with (SM and SD: 9000).</summary>
        public int FirstNumber { get; }
        /// <summary>The first number whose designation names another device (M and D: 9000); int.MaxValue when none does.</summary>
        public int NumberEnd { get; }
        /// <summary>The live point count of its source.</summary>
        public int PointCount { get; }
        /// <summary>How many numbers from FirstNumber on convert, one after another.</summary>
        public int NumberCount { get; }
        /// <summary>Byte address of FirstNumber, live.</summary>
        public uint BaseAddress { get; }
        /// <summary>The family's device code of the name, or null when it has none.</summary>
        public uint? DeviceCode { get; }

        /// <summary>The name and its numbers.</summary>
        public override string ToString()
        {
            return Name + " " + Unit + " radix " + Radix + ", " + NumberCount + " numbers";
        }
    }

    /// <summary>The reason numbers of a diagnosis: stable, for a host's own translation.</summary>
    public static class Reasons
    {
        /// <summary>The designation converts.</summary>
        public const uint Accepted = 0;
        /// <summary>The text is empty.</summary>
        public const uint Empty = 1;
        /// <summary>Letters written in lower case (d100, er1\r47, k4m0).</summary>
        public const uint LowerCase = 2;
        /// <summary>No device of the family has this name.</summary>
        public const uint DeviceUnknown = 3;
        /// <summary>The device name has no number behind it.</summary>
        public const uint NumberMissing = 4;
        /// <summary>A digit outside the device's radix (XG0, D1F).</summary>
        public const uint DigitRadix = 5;
        /// <summary>The number lies past the device's last point.</summary>
        public const uint NumberRange = 6;
        /// <summary>Digit count of a K prefix outside K1 to K8.</summary>
        public const uint DigitCount = 7;
        /// <summary>A K prefix on a device that is not a bit device.</summary>
        public const uint DigitDevice = 8;
        /// <summary>The K digits run past the device's last point.</summary>
        public const uint DigitSpan = 9;
        /// <summary>Bit number of a .b suffix outside .0 to .F.</summary>
        public const uint BitNumber = 10;
        /// <summary>A .b suffix on a device that is not a word device.</summary>
        public const uint BitDevice = 11;
        /// <summary>A K prefix or .b suffix together with a count.</summary>
        public const uint FormCount = 12;
        /// <summary>Word access needs a bit device number multiple of 16.</summary>
        public const uint WordAccess = 13;
        /// <summary>The count runs past the last point.</summary>
        public const uint CountAvailable = 14;
        /// <summary>A block prefix that is not ER&lt;number&gt;\ (or EM/ED&lt;n&gt;\).</summary>
        public const uint BlockForm = 15;
        /// <summary>A block number the CPU does not allow.</summary>
        public const uint BlockNotAllowed = 16;
        /// <summary>A block the block map does not mark present.</summary>
        public const uint BlockNotPresent = 17;
        /// <summary>The device behind a block prefix is not the block's.</summary>
        public const uint BlockDevice = 18;
        /// <summary>Plover: the number lies in neither range of the device.</summary>
        public const uint RangeAbsent = 19;
        /// <summary>The family converts no designations.</summary>
        public const uint NotSupported = 20;
        /// <summary>A character that no designation holds.</summary>
        public const uint TextInvalid = 21;
        /// <summary>The device name could not be stored: no memory.</summary>
        public const uint NoMemory = 22;

        /// <summary>The macro name of a reason ("ReasonLowerCase"), or null for a number the module does not name.</summary>
        public static string Name(uint reason)
        {
            string name = Interop.Text.Static(Interop.Native.DesignationReasonNameGet(reason));
            return name.Length == 0 ? null : name;
        }
    }

    // The unit and form texts of a type word, as the tool and the Python
    // package write them.
    internal static class TypeWord
    {
        private const string HexDigits = "0123456789ABCDEF";

        internal static string UnitText(int type)
        {
            uint unit = (uint)type & 0xFF;
            switch (unit)
            {
                case 1:  // a bit device
                case 5:  // the Wren family's X, a bit device
                    return "bit";
                case 2:
                    return "word";
                default:
                    return "unit " + unit.ToString(CultureInfo.InvariantCulture);
            }
        }

        internal static string FormText(int type)
        {
            uint value = ((uint)type >> 8) & 0xFF;
            uint form = ((uint)type >> 16) & 0xF;
            switch (form)
            {
                case 0:
                    return "plain";
                case 1:
                    return "K" + value.ToString(CultureInfo.InvariantCulture);
                case 2:
                    return "." + (value >= 16 ? HexDigits[(int)(value >> 4)].ToString() : "") + HexDigits[(int)(value & 0xF)];
                default:
                    return "form " + form.ToString(CultureInfo.InvariantCulture);
            }
        }
    }
}
