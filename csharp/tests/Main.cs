// The binding's test program: one group of tests a run, named by the first
// argument, so that each is a ctest of its own with its own time limit.
using System;

namespace Kocpu.Tests
{
    internal static class Program
    {
        private static int Main(string[] args)
        {
            if (args.Length == 0)
            {
                Console.Error.WriteLine("usage: KocpuTests.exe layouts|binding|strings|tool|threads|project [arguments]");
                return 2;
            }
            string[] rest = new string[args.Length - 1];
            Array.Copy(args, 1, rest, 0, rest.Length);
            switch (args[0])
            {
                case "layouts": LayoutTest.Run(rest); break;
                case "binding": BindingTest.Run(); break;
                case "strings": BindingTest.StringsRun(); break;
                case "tool": ToolTest.Run(rest[0]); break;
                case "threads": ThreadTest.Run(); break;
                case "project": LayoutTest.ProjectRun(rest[0], rest[1]); break;
                default:
                    Console.Error.WriteLine("unknown test group " + args[0]);
                    return 2;
            }
            Console.WriteLine(args[0] + ": " + Check.Checks + " checks, " + Check.Failures + " failed");
            return Check.Failures == 0 && Check.Checks > 0 ? 0 : 1;
        }
    }
}
