// A C# host of the module: it makes a CPU object with the settings its
// connected CPU reported, checks the designations of a tag list and looks a
// byte address up. Built with the binding (Kocpu.dll) beside kocpu.dll on
// Windows or libkocpu.so elsewhere:
//   mcs -r:Kocpu.dll Host.cs && mono Host.exe        (mono)
//   dotnet run                                       (a project referencing Kocpu)
using System;
using Kocpu;

internal static class Host
{
    private static int Main()
    {
        // What the connected CPU reported: here the Wren default set-up with
        // 2048 points of D (system data 1, bytes 12 and 13, little-endian).
        CpuSetup setup = CpuSetup.Default(Family.Wren);
        setup.SystemData1[12] = 2048 & 0xFF;
        setup.SystemData1[13] = 2048 >> 8;

        int refused = 0;
        using (Cpu cpu = Cpu.Create(Family.Wren, setup))
        {
            foreach (string tag in new[] { "D2047", "D2048", "K4M0", "x1f" })
            {
                Diagnosis answer = cpu.Diagnose(tag);
                if (answer.Accepted)
                {
                    Conversion conversion = cpu.Convert(tag);
                    Console.WriteLine("{0,-6} address 0x{1:X6}, {2} {3}", tag, conversion.Address, conversion.Unit,
                                      conversion.Form);
                    continue;
                }
                ++refused;
                Console.WriteLine("{0,-6} {1}: {2}{3}", tag, answer.ReasonName, answer.Message,
                                  answer.Suggestion == null ? "" : " Did you mean " + answer.Suggestion + "?");
            }
            Console.Write("byte 0x008400 holds");
            foreach (Location location in cpu.Where(0x8400)) Console.Write(" " + location);
            Console.WriteLine();
        }
        return refused == 2 ? 0 : 1;
    }
}
