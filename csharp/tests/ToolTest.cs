// The binding's answers held to the kocpu tool's on every family, for the
// same questions on the same built-in default set-ups: conversions and
// refusals, names and radixes, address lookups, the memory map, the blocks,
// write protection by parts, device codes and the vocabulary.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Json;
using System.Linq;
using System.Text;

namespace Kocpu.Tests
{
    internal static class ToolTest
    {
        private static string tool;

        // Designations of every family's kinds and the usual mistakes; each
        // family accepts some and refuses the rest.
        private static readonly string[] Designations =
        {
            "D100", "X1F", "Y7F0", "K4M0", "D100.F", "M9000", "SM9000", "SD9000", "R5", "TN5", "ER1\\R100", "ER2\\R0",
            "ER01\\R100", "W1ff", "W300", "X48", "Y10", "EM3\\EM100", "ED100", "EM256\\EM0", "EM\\EM5", "d100", "XG0",
            "D1024", "K9M0", "D100.G", "QQ5.G", "k4m0", "er1\\r47", "D", "Dé1", "B1F", "F0", "V0", "Z0", "A1", "L8", "S7",
        };

        private static readonly uint[] Addresses = { 0, 0x400, 0x8000, 0x8400, 0x88C8, 0x88C9, 0x20000, 0x2D800, 0x800000, 0xFFFFFF };

        private static readonly uint[][] Ranges =
        {
            new uint[] { 0x20000, 0x23FFF }, new uint[] { 0x28000, 0x28FFF }, new uint[] { 0x1F000, 0x29FFF },
            new uint[] { 0x10000, 0x13FFF }, new uint[] { 0x800000, 0x80FFFF }, new uint[] { 0, 0xFFFFFF },
            new uint[] { 0x3C000, 0x43FFF },
        };

        private struct Record
        {
            public byte Device;
            public uint Number;
            public ushort Modifiers;
            public Record(byte device, uint number, ushort modifiers) { Device = device; Number = number; Modifiers = modifiers; }
        }

        private static readonly Record[] Records =
        {
            new Record(0xA8, 100, 0), new Record(0x9C, 0x1F, 0), new Record(0x90, 5, 0), new Record(0xC2, 5, 0),
            new Record(0x01, 0, 0), new Record(0xA8, 100, 0x100F), new Record(0xB4, 0x1A0, 0), new Record(0xAF, 3, 0),
        };

        private static string[] Run(string arguments, string input)
        {
            ProcessStartInfo start = new ProcessStartInfo(tool, arguments)
            {
                UseShellExecute = false, RedirectStandardOutput = true, RedirectStandardInput = true,
                RedirectStandardError = true, StandardOutputEncoding = Encoding.UTF8,
            };
            using (Process process = Process.Start(start))
            {
                if (input != null)
                {
                    byte[] bytes = Encoding.UTF8.GetBytes(input);
                    process.StandardInput.BaseStream.Write(bytes, 0, bytes.Length);
                }
                process.StandardInput.Close();
                process.StandardError.ReadToEndAsync();
                List<string> lines = new List<string>();
                string line;
                while ((line = process.StandardOutput.ReadLine()) != null) lines.Add(line);
                process.WaitForExit();
                Check.That(process.ExitCode <= 1, "kocpu " + arguments + " status " + process.ExitCode);
                return lines.ToArray();
            }
        }

        private static JsonValue Document(string arguments)
        {
            return JsonValue.Parse(string.Join("\n", Run(arguments, null)));
        }

        private static long? Number(JsonValue item, string key)
        {
            return item.ContainsKey(key) && item[key] != null ? (long?)(long)item[key] : null;
        }

        private static string String(JsonValue item, string key)
        {
            return item.ContainsKey(key) && item[key] != null ? (string)item[key] : null;
        }

        private static string Hex(uint value)
        {
            return "0x" + value.ToString("X");
        }

        internal static void Run(string toolPath)
        {
            tool = toolPath;
            foreach (string family in Cpu.Families)
            {
                using (Cpu cpu = new Cpu(family))
                {
                    Conversions(cpu, family, null);
                    Conversions(cpu, family, 20);
                    Names(cpu, family);
                    Where(cpu, family);
                    Map(cpu, family);
                    Blocks(cpu, family);
                    Protect(cpu, family);
                    DeviceCodes(cpu, family);
                    Devices(cpu, family);
                }
            }
        }

        private static void Conversions(Cpu cpu, string family, int? count)
        {
            string arguments = "--family " + family + " convert --json -q" + (count.HasValue ? " --count " + count : "");
            string[] lines = Run(arguments, string.Join("\n", Designations) + "\n");
            Check.Equal(Designations.Length, lines.Length, family + " convert items");
            for (int i = 0; i < Math.Min(lines.Length, Designations.Length); ++i)
            {
                string text = Designations[i];
                string what = family + " " + text + (count.HasValue ? " count " + count : "");
                JsonValue item = JsonValue.Parse(lines[i]);
                Check.Equal(text, String(item, "designation"), what + " designation");
                long result = (long)item["result"];
                Diagnosis diagnosis = cpu.Diagnose(text, count);
                if (result == 0)
                {
                    Conversion conversion = cpu.Convert(text, count);
                    Check.Equal(Number(item, "address"), (long?)conversion.Address, what + " address");
                    Check.Equal(Number(item, "type"), (long?)conversion.Type, what + " type");
                    Check.Equal(Number(item, "number"), (long?)conversion.Number, what + " number");
                    Check.Equal(String(item, "unit"), conversion.Unit, what + " unit");
                    Check.Equal(String(item, "form"), conversion.Form, what + " form");
                    Check.That(diagnosis.Accepted, what + " diagnosis accepts");
                    continue;
                }
                DesignationException error = Check.Throws<DesignationException>(() => cpu.Convert(text, count), what + " refused");
                if (error != null) Check.Equal(result, (long)error.Result, what + " result");
                Check.Equal(result, (long)diagnosis.Result, what + " diagnosis result");
                Check.Equal(Number(item, "reason"), (long?)diagnosis.Reason, what + " reason");
                Check.Equal(String(item, "message"), diagnosis.Message, what + " message");
                Check.Equal(String(item, "suggestion"), diagnosis.Suggestion, what + " suggestion");
                // The tool counts bytes of the UTF-8, the binding UTF-16 units of the string.
                byte[] bytes = Encoding.UTF8.GetBytes(text);
                long? position = Number(item, "position");
                if (position.HasValue && position.Value >= 0)
                {
                    int first = Encoding.UTF8.GetCharCount(bytes, 0, (int)position.Value);
                    int end = Encoding.UTF8.GetCharCount(bytes, 0, (int)(position.Value + (long)item["length"]));
                    Check.Equal((int?)first, diagnosis.Position, what + " position");
                    Check.Equal(end - first, diagnosis.Length, what + " length");
                }
                else
                {
                    Check.Equal((int?)null, diagnosis.Position, what + " no position");
                }
            }
        }

        private static void Names(Cpu cpu, string family)
        {
            string[] lines = Run("--family " + family + " check --json -q --access-mode any", string.Join("\n", Designations) + "\n");
            for (int i = 0; i < Math.Min(lines.Length, Designations.Length); ++i)
            {
                JsonValue item = JsonValue.Parse(lines[i]);
                if ((long)item["result"] != 0) continue;
                Conversion conversion = cpu.Convert(Designations[i]);
                Check.Equal(String(item, "name"), conversion.Name, family + " " + Designations[i] + " name");
                Check.Equal(Number(item, "radix"), (long?)conversion.Radix, family + " " + Designations[i] + " radix");
            }
        }

        private static void Where(Cpu cpu, string family)
        {
            List<uint> addresses = new List<uint>(Addresses);
            foreach (string text in Designations)
            {
                if (!cpu.Diagnose(text).Accepted) continue;
                uint address = cpu.Convert(text).Address;
                addresses.Add(address);
                addresses.Add(address + 1);
            }
            string[] lines = Run("--family " + family + " where --json -q " + string.Join(" ", addresses.Select(Hex)), null);
            Check.Equal(addresses.Count, lines.Length, family + " where items");
            for (int i = 0; i < Math.Min(lines.Length, addresses.Count); ++i)
            {
                JsonValue item = JsonValue.Parse(lines[i]);
                IReadOnlyList<Location> locations = cpu.Where(addresses[i]);
                string what = family + " where " + Hex(addresses[i]);
                bool found = (long)item["result"] == 0 && item.ContainsKey("designation");
                Check.Equal(found, locations.Count > 0, what + " found");
                if (!found || locations.Count == 0) continue;
                Check.Equal(String(item, "designation"), locations[0].Designation, what + " designation");
                Check.Equal(Number(item, "number"), (long?)locations[0].Number, what + " number");
                Check.Equal(Number(item, "points"), (long?)locations[0].Points, what + " points");
                if (item.ContainsKey("byte"))
                    Check.Equal(String(item, "byte"), locations[0].ByteOffset == 1 ? "high" : "low", what + " byte");
                if (locations.Count > 1)
                {
                    string also = "also " + string.Join(", ", locations.Skip(1).Select(l => l.Designation));
                    string message = String(item, "message") ?? "";
                    Check.That(message.StartsWith(also, StringComparison.Ordinal), what + ": " + also + " in " + message);
                }
            }
        }

        private static void Map(Cpu cpu, string family)
        {
            JsonArray areas = (JsonArray)Document("--family " + family + " map --json")["areas"];
            IReadOnlyList<Area> map = cpu.MemoryMap();
            Check.Equal(areas.Count, map.Count, family + " map rows");
            for (int i = 0; i < Math.Min(areas.Count, map.Count); ++i)
            {
                JsonValue row = areas[i];
                Area area = map[i];
                string what = family + " map " + area.Name;
                Check.Equal(String(row, "area"), area.Name, what + " name");
                Check.Equal(String(row, "query"), area.Query, what + " query");
                Check.Equal(Number(row, "address"), (long?)area.Address, what + " address");
                Check.Equal(Number(row, "size"), (long?)area.Size, what + " size");
                Check.Equal(String(row, "unit"), area.Unit, what + " unit");
                if (row.ContainsKey("present"))
                    Check.Equal((long)row["present"] != 0, area.Present == true, what + " present");
            }
        }

        private static void Blocks(Cpu cpu, string family)
        {
            JsonArray rows = (JsonArray)Document("--family " + family + " blocks --json")["blocks"];
            IReadOnlyList<Block> blocks = cpu.Blocks();
            Check.Equal(rows.Count, blocks.Count, family + " blocks");
            for (int i = 0; i < Math.Min(rows.Count, blocks.Count); ++i)
            {
                JsonValue row = rows[i];
                Block block = blocks[i];
                string what = family + " block " + block.Number;
                Check.Equal(Number(row, "block"), (long?)block.Number, what + " number");
                Check.Equal(Number(row, "address"), (long?)block.Address, what + " address");
                Check.Equal(String(row, "designation"), block.Designation, what + " designation");
                Check.Equal(Number(row, "result"), (long?)block.Result, what + " result");
                Check.Equal(String(row, "map"), block.Map, what + " map");
            }
        }

        private static void Protect(Cpu cpu, string family)
        {
            foreach (uint[] range in Ranges)
            {
                string what = family + " protect " + Hex(range[0]) + "-" + Hex(range[1]);
                string answer = String(Document("--family " + family + " protect " + Hex(range[0]) + " " + Hex(range[1]) + " --json"), "answer");
                string ours;
                try
                {
                    ours = cpu.WriteProtected(range[0], range[1]) ? "write protected" : "not protected";
                }
                catch (KocpuException)
                {
                    ours = "not checked";
                }
                Check.Equal(answer, ours, what);
            }
        }

        private static void DeviceCodes(Cpu cpu, string family)
        {
            foreach (Record record in Records)
            {
                string what = family + " device code " + Hex(record.Device) + " " + record.Number + " " + Hex(record.Modifiers);
                JsonValue item = ((JsonArray)Document("--family " + family + " device-code --device " + Hex(record.Device) +
                                                      " --number " + record.Number + " --modifiers " + Hex(record.Modifiers) +
                                                      " --json")["records"])[0];
                long result = (long)item["result"];
                try
                {
                    DeviceCode code = cpu.DeviceCode(record.Device, number: record.Number, modifiers: record.Modifiers);
                    Check.Equal(0L, result, what + " accepted");
                    Check.Equal(Number(item, "device_code"), (long?)code.Code, what + " code");
                    Check.Equal(String(item, "text"), code.Text, what + " text");
                }
                catch (DeviceCodeException error)
                {
                    Check.Equal(result, (long)error.Result, what + " result");
                    Check.Equal(String(item, "text"), error.Text, what + " text of a refused record");
                }
            }
        }

        private static void Devices(Cpu cpu, string family)
        {
            JsonArray rows = (JsonArray)Document("--family " + family + " devices --json")["devices"];
            IReadOnlyList<Device> devices = cpu.Devices();
            Check.Equal(rows.Count, devices.Count, family + " devices");
            for (int i = 0; i < Math.Min(rows.Count, devices.Count); ++i)
            {
                string what = family + " device " + devices[i].Name;
                Check.Equal(String(rows[i], "device"), devices[i].Name, what + " name");
                // The tool finds a code through the controller's code of the
                // name, which not every device has (TB, CB).
                if (Number(rows[i], "code").HasValue)
                    Check.Equal(Number(rows[i], "code"), (long?)devices[i].DeviceCode, what + " code");
                if (rows[i].ContainsKey("address"))
                    Check.Equal(Number(rows[i], "address"), (long?)devices[i].BaseAddress, what + " address");
            }
        }
    }
}
