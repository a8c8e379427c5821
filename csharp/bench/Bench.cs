// The cost of a call through the C# binding beside the P/Invoke floor, in one
// run: an export that does nothing (ExtendCasetSizeSet) called with a bare
// pointer and through a SafeHandle, DeviceConvert declared by hand with its
// string prepared once (the least a host's own declaration can do), then the
// binding's Convert, ConvertMany and Diagnose. Each figure is the median of
// five timed runs, in ns per call. Not a test: the figures go into the README.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using System.Runtime.InteropServices;
using Kocpu;

internal static unsafe class Bench
{
    private sealed class Handle : SafeHandle
    {
        public Handle(IntPtr pointer) : base(IntPtr.Zero, true) { SetHandle(pointer); }
        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }
        protected override bool ReleaseHandle() { DeleteCPU(handle); return true; }
    }

    [StructLayout(LayoutKind.Sequential)]
    private struct Request
    {
        public IntPtr* designation;
        public byte* address;
        public int* count;
        public int* deviceType;
        public int* deviceNumber;
    }

    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl)]
    private static extern IntPtr CommunicationCPUWren();
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl)]
    private static extern void DeleteCPU(IntPtr cpu);
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl, EntryPoint = "ExtendCasetSizeSet")]
    private static extern void NothingPointer(IntPtr cpu, uint size);
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl, EntryPoint = "ExtendCasetSizeSet")]
    private static extern void NothingHandle(Handle cpu, uint size);
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl)]
    private static extern IntPtr KoStringCreate(byte* text);
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl)]
    private static extern void KoStringRelease(IntPtr text);
    [DllImport("kocpu", CallingConvention = CallingConvention.Cdecl)]
    private static extern uint DeviceConvert(IntPtr cpu, Request* request);

    // The Python benchmark's mix (python/bench/batch.py): 16 designations of
    // Wren, four refused.
    private static readonly string[] Mix =
    {
        "D100", "X1F", "K4M0", "D100.F", "M9000", "ER1\\R100", "R0", "W1A", "SD10", "TN5", "Y7FF", "B3F", "M5000",
        "D1023", "XG0", "d100",
    };

    private static double Median(int calls, Action<int> run)
    {
        run(calls / 10);  // warm-up: the JIT compiles it
        List<double> times = new List<double>();
        for (int repeat = 0; repeat < 5; ++repeat)
        {
            Stopwatch watch = Stopwatch.StartNew();
            run(calls);
            watch.Stop();
            times.Add(watch.Elapsed.TotalMilliseconds * 1e6 / calls);
        }
        times.Sort();
        return times[2];
    }

    private static void Main(string[] args)
    {
        int calls = args.Length > 0 ? int.Parse(args[0]) : 2000000;
        IntPtr raw = CommunicationCPUWren();
        Handle handle = new Handle(CommunicationCPUWren());
        Cpu cpu = new Cpu(Family.Wren);
        string[] accepted = Mix.Where(text => cpu.Diagnose(text).Accepted).ToArray();
        string[] refused = Mix.Where(text => !cpu.Diagnose(text).Accepted).ToArray();
        byte[] d100 = { (byte)'D', (byte)'1', (byte)'0', (byte)'0', 0 };
        IntPtr text100;
        fixed (byte* bytes = d100) text100 = KoStringCreate(bytes);

        var rows = new List<KeyValuePair<string, double>>();
        rows.Add(new KeyValuePair<string, double>("P/Invoke floor: an export that does nothing, pointer argument",
            Median(calls, n => { for (int i = 0; i < n; ++i) NothingPointer(raw, 0); })));
        rows.Add(new KeyValuePair<string, double>("the same through a SafeHandle argument (as the binding calls)",
            Median(calls, n => { for (int i = 0; i < n; ++i) NothingHandle(handle, 0); })));
        rows.Add(new KeyValuePair<string, double>("DeviceConvert declared by hand, D100 prepared once (default set-up)",
            Median(calls, n =>
            {
                IntPtr designation = text100;
                byte* address = stackalloc byte[3];
                int count = -1, type = 0, number = 0;
                Request request;
                request.designation = &designation;
                request.address = address;
                request.count = &count;
                request.deviceType = &type;
                request.deviceNumber = &number;
                for (int i = 0; i < n; ++i)
                {
                    count = -1;
                    DeviceConvert(raw, &request);
                }
            })));
        rows.Add(new KeyValuePair<string, double>("Cpu.Convert(\"D100\")",
            Median(calls, n => { for (int i = 0; i < n; ++i) cpu.Convert("D100"); })));
        rows.Add(new KeyValuePair<string, double>("Cpu.Convert, the mix's accepted designations",
            Median(calls, n => { for (int i = 0; i < n; ++i) cpu.Convert(accepted[i % accepted.Length]); })));
        string[] batch = Enumerable.Range(0, 100000).Select(i => Mix[i % Mix.Length]).ToArray();
        rows.Add(new KeyValuePair<string, double>("Cpu.ConvertMany, a designation of the mix (columns only)",
            Median(batch.Length * 10, n => { for (int i = 0; i < n / batch.Length; ++i) cpu.ConvertMany(batch); })));
        rows.Add(new KeyValuePair<string, double>("Cpu.Diagnose, the mix's refused designations",
            Median(calls / 10, n => { for (int i = 0; i < n; ++i) cpu.Diagnose(refused[i % refused.Length]); })));

        Console.WriteLine("| call ({0}-bit {1}) | ns per call |", IntPtr.Size * 8, Type.GetType("Mono.Runtime") != null ? "mono" : ".NET");
        Console.WriteLine("|---|---|");
        foreach (var row in rows) Console.WriteLine("| {0} | {1:F1} |", row.Key, row.Value);

        KoStringRelease(text100);
        DeleteCPU(raw);
        handle.Dispose();
        cpu.Dispose();
    }
}
