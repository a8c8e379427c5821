// Threads on objects of their own, and threads querying one shared object at
// once (queries only, as one object allows), every answer held to the one a
// single thread got first.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;

namespace Kocpu.Tests
{
    internal static class ThreadTest
    {
        private static readonly string[] Texts =
        {
            "D100", "X1F", "K4M0", "D100.F", "M9000", "R5", "ER1\\R100", "ER01\\R100", "W1ff", "X48", "EM3\\EM100",
            "ED100", "d100", "XG0", "D1024", "EM256\\EM0", "D1020",
        };

        // Everything a query answers, as one text to compare.
        private static string Answers(Cpu cpu)
        {
            List<string> answers = new List<string>();
            foreach (string text in Texts)
            {
                Diagnosis diagnosis = cpu.Diagnose(text, 8);
                answers.Add(diagnosis.Result + " " + diagnosis.Message + " " + diagnosis.Suggestion + " " + diagnosis.Available);
                if (diagnosis.Accepted)
                {
                    Conversion conversion = cpu.Convert(text, 8);
                    answers.Add(conversion.Address + " " + conversion.Type + " " + conversion.Name);
                    foreach (Location location in cpu.Where(conversion.Address)) answers.Add(location.Designation);
                }
            }
            Batch batch = cpu.ConvertMany(Texts);
            answers.Add(string.Join(",", batch.Results) + string.Join(",", batch.Addresses));
            try
            {
                answers.Add(cpu.DeviceCode(0xA8, number: 100).ToString());
            }
            catch (DeviceCodeException error)
            {
                answers.Add(error.Message);
            }
            answers.Add(cpu.Blocks()[0].ToString());
            answers.Add(Cpu.Radix("7FFF", 16).ToString());
            return string.Join("\n", answers);
        }

        private static void Threads(int count, Func<int, Action> body)
        {
            Thread[] threads = Enumerable.Range(0, count).Select(i => new Thread(new ThreadStart(body(i)))).ToArray();
            foreach (Thread thread in threads) thread.Start();
            foreach (Thread thread in threads) thread.Join();
        }

        internal static void Run()
        {
            const int Rounds = 40;
            Family[] families = (Family[])Enum.GetValues(typeof(Family));
            string[] expected = families.Select(family => { using (Cpu cpu = new Cpu(family)) return Answers(cpu); }).ToArray();

            // Each thread makes, uses and disposes objects of its own family.
            int[] separate = new int[families.Length * 2];
            Threads(separate.Length, i => () =>
            {
                for (int round = 0; round < Rounds; ++round)
                    using (Cpu cpu = new Cpu(families[i % families.Length]))
                        if (Answers(cpu) != expected[i % families.Length]) ++separate[i];
            });
            for (int i = 0; i < separate.Length; ++i)
                Check.Equal(0, separate[i], "thread " + i + " on objects of its own: answers that differ");

            // Several threads query one object of each family at once.
            foreach (Family family in families)
            {
                using (Cpu shared = new Cpu(family))
                {
                    int[] differ = new int[6];
                    Threads(differ.Length, i => () =>
                    {
                        for (int round = 0; round < Rounds; ++round)
                            if (Answers(shared) != expected[(int)family]) ++differ[i];
                    });
                    Check.Equal(0, differ.Sum(), family + " shared by " + differ.Length + " threads: answers that differ");
                }
            }
            DisposeWhileQueried();
        }

        // Dispose on one thread while others query: the object is deleted only
        // after the calls that run on it, and every later call is refused.
        private static void DisposeWhileQueried()
        {
            Cpu cpu = new Cpu(Family.Lark);
            string expected = Answers(cpu);
            int[] wrong = new int[4];
            int[] refused = new int[4];
            int running = 0;
            Thread[] threads = Enumerable.Range(0, wrong.Length).Select(i => new Thread(() =>
            {
                Interlocked.Increment(ref running);
                for (;;)
                {
                    try
                    {
                        if (Answers(cpu) != expected) ++wrong[i];
                    }
                    catch (ObjectDisposedException)
                    {
                        ++refused[i];
                        return;
                    }
                }
            })).ToArray();
            foreach (Thread thread in threads) thread.Start();
            while (Volatile.Read(ref running) < threads.Length) Thread.Sleep(1);
            Thread.Sleep(50);
            cpu.Dispose();
            foreach (Thread thread in threads) thread.Join();
            Check.Equal(0, wrong.Sum(), "answers that differ while the object is disposed");
            Check.Equal(threads.Length, refused.Sum(), "every thread refused after Dispose");
        }
    }
}
