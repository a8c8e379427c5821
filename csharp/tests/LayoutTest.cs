// The binding's records held to the header as the C compiler lays it out, at
// this build's pointer width through the runtime's own marshalling layout,
// and with 4-byte pointers through the sequential layout rules applied to the
// declared field types (the rules themselves held to the runtime's answer
// first); every declared export held to the library's export list; the
// project files held to the build's version.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Xml;

namespace Kocpu.Tests
{
    internal static class LayoutTest
    {
        private static readonly string[] Records =
        {
            "DeviceDesignationRecord", "DeviceConvertRequest", "DeviceNameRecord", "DeviceAddressRecord",
            "DeviceDesignationDiagnosis", "DeviceLocation", "WriteProtectWindow", "DeviceVocabulary",
            "KoStringBorrowed",
        };

        private static Type RecordType(string name)
        {
            return typeof(Cpu).Assembly.GetType("Kocpu.Interop." + name, true);
        }

        private static FieldInfo[] Fields(Type type)
        {
            return type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                .OrderBy(field => Marshal.OffsetOf(type, field.Name).ToInt64()).ToArray();
        }

        // "Record size N" and "Record.field N", as tests/RecordLayouts.c prints them.
        private static Dictionary<string, long> CLayouts(string program)
        {
            ProcessStartInfo start = new ProcessStartInfo(program) { UseShellExecute = false, RedirectStandardOutput = true };
            Dictionary<string, long> layouts = new Dictionary<string, long>();
            using (Process process = Process.Start(start))
            {
                string line;
                while ((line = process.StandardOutput.ReadLine()) != null)
                {
                    int space = line.LastIndexOf(' ');
                    layouts[line.Substring(0, space)] = long.Parse(line.Substring(space + 1));
                }
                process.WaitForExit();
                Check.Equal(0, process.ExitCode, program + " status");
            }
            return layouts;
        }

        // The sequential layout: each field at the next multiple of its
        // alignment (its size, a fixed buffer its element's, capped by the
        // packing), the record rounded up to its largest alignment.
        private static Dictionary<string, long> ModelLayouts(int pointerSize)
        {
            Dictionary<string, long> layouts = new Dictionary<string, long>();
            foreach (string name in Records)
            {
                Type type = RecordType(name);
                int pack = type.StructLayoutAttribute.Pack;
                long offset = 0, largest = 1;
                foreach (FieldInfo field in Fields(type))
                {
                    long size, alignment;
                    FixedBufferAttribute buffer = field.GetCustomAttribute<FixedBufferAttribute>();
                    if (buffer != null)
                    {
                        alignment = Marshal.SizeOf(buffer.ElementType);
                        size = alignment * buffer.Length;
                    }
                    else if (field.FieldType == typeof(IntPtr) || field.FieldType.IsPointer)
                    {
                        size = alignment = pointerSize;
                    }
                    else
                    {
                        size = alignment = Marshal.SizeOf(field.FieldType);
                    }
                    if (pack != 0) alignment = Math.Min(alignment, pack);
                    largest = Math.Max(largest, alignment);
                    offset = (offset + alignment - 1) / alignment * alignment;
                    layouts[name + "." + field.Name] = offset;
                    offset += size;
                }
                layouts[name + " size"] = (offset + largest - 1) / largest * largest;
            }
            return layouts;
        }

        private static Dictionary<string, long> RuntimeLayouts()
        {
            Dictionary<string, long> layouts = new Dictionary<string, long>();
            foreach (string name in Records)
            {
                Type type = RecordType(name);
                layouts[name + " size"] = Marshal.SizeOf(type);
                foreach (FieldInfo field in Fields(type))
                    layouts[name + "." + field.Name] = Marshal.OffsetOf(type, field.Name).ToInt64();
            }
            return layouts;
        }

        // Every record and field of each side is on the other, at the same place.
        private static void Same(Dictionary<string, long> header, Dictionary<string, long> binding, string what)
        {
            foreach (KeyValuePair<string, long> entry in header)
            {
                long value;
                Check.That(binding.TryGetValue(entry.Key, out value), what + ": the binding lacks " + entry.Key);
                if (binding.ContainsKey(entry.Key)) Check.Equal(entry.Value, value, what + ": " + entry.Key);
            }
            foreach (string key in binding.Keys)
                Check.That(header.ContainsKey(key), what + ": the header has no " + key);
        }

        internal static void Run(string[] args)
        {
            string exports = args[args.Length - 1];
            Dictionary<string, long> runtime = RuntimeLayouts();
            Same(CLayouts(args[0]), runtime, IntPtr.Size + "-byte pointers, marshalled");
            Same(runtime, ModelLayouts(IntPtr.Size), IntPtr.Size + "-byte pointers, the layout rules");
            if (args.Length == 3)
            {
                Dictionary<string, long> header32 = CLayouts(args[1]);
                Same(header32, ModelLayouts(4), "4-byte pointers, the layout rules");
                // The sizes the module pins for 4-byte pointers.
                Check.Equal(28L, header32["DeviceDesignationRecord size"], "DeviceDesignationRecord at 32 bits");
                Check.Equal(20L, header32["DeviceConvertRequest size"], "DeviceConvertRequest at 32 bits");
                Check.Equal(18L, header32["DeviceNameRecord size"], "DeviceNameRecord at 32 bits");
                Check.Equal(24L, header32["DeviceDesignationDiagnosis size"], "DeviceDesignationDiagnosis at 32 bits");
            }
            else
            {
                Console.WriteLine("layouts: no 32-bit layout program; 4-byte pointers not checked");
            }

            HashSet<string> exported = new HashSet<string>(File.ReadAllLines(exports).Where(line => line.Length != 0));
            Type native = typeof(Cpu).Assembly.GetType("Kocpu.Interop.Native", true);
            int declared = 0;
            foreach (MethodInfo method in native.GetMethods(BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public))
            {
                DllImportAttribute import = method.GetCustomAttribute<DllImportAttribute>();
                if (import == null) continue;
                ++declared;
                string entry = import.EntryPoint ?? method.Name;
                Check.That(exported.Contains(entry), entry + " is declared but not exported");
                Check.Equal(CallingConvention.Cdecl, import.CallingConvention, entry + " calling convention");
                Check.Equal("kocpu", import.Value, entry + " library");
            }
            Check.That(declared > 90, "the declarations are found (" + declared + ")");
        }

        private static XmlDocument Load(string path)
        {
            XmlDocument document = new XmlDocument();
            document.Load(path);
            return document;
        }

        private static string Node(XmlDocument document, string path, XmlNamespaceManager names = null)
        {
            XmlNode node = names == null ? document.SelectSingleNode(path) : document.SelectSingleNode(path, names);
            return node == null ? null : node.InnerText;
        }

        // The project and package files a .NET user builds and packs with.
        internal static void ProjectRun(string folder, string version)
        {
            XmlDocument project = Load(Path.Combine(folder, "Kocpu.csproj"));
            Check.Equal("Microsoft.NET.Sdk", project.DocumentElement.GetAttribute("Sdk"), "an SDK-style project");
            Check.Equal("netstandard2.0", Node(project, "/Project/PropertyGroup/TargetFramework"), "target framework");
            Check.Equal("true", Node(project, "/Project/PropertyGroup/AllowUnsafeBlocks"), "unsafe code");
            Check.Equal("true", Node(project, "/Project/PropertyGroup/GenerateDocumentationFile"), "doc comments");
            Check.Equal(version, Node(project, "/Project/PropertyGroup/Version"), "project version");
            Check.Equal("false", Node(project, "/Project/PropertyGroup/EnableDefaultCompileItems"),
                        "only the binding's sources are compiled, not its tests");
            Check.Equal("src/**/*.cs", project.SelectSingleNode("/Project/ItemGroup/Compile").Attributes["Include"].Value,
                        "the sources mcs builds here");

            // The package dotnet pack makes: the assembly and its documentation
            // go to lib/netstandard2.0 by themselves, each native library to its
            // runtime's folder.
            Check.Equal("Kocpu", Node(project, "/Project/PropertyGroup/PackageId"), "package id");
            HashSet<string> targets = new HashSet<string>();
            foreach (XmlNode item in project.SelectNodes("/Project/ItemGroup/None[@Pack='true']"))
                targets.Add(item.Attributes["PackagePath"].Value);
            foreach (string target in new[] { "runtimes/win-x64/native", "runtimes/win-x86/native",
                                              "runtimes/linux-x64/native" })
                Check.That(targets.Contains(target), "the package carries " + target);
        }
    }
}
