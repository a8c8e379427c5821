// The conversions of ConvertMany: four columns filled in one pass, and the
// items built from their designations when read.
using System;
using System.Collections;
using System.Collections.Generic;

namespace Kocpu
{
    /// <summary>
    /// The conversions of <see cref="Cpu.ConvertMany"/> in input order: a
    /// <see cref="Conversion"/> for each accepted designation and a
    /// <see cref="Diagnosis"/> for each refused one, built when read (the
    /// same text on the same object with the same count converts as it did in
    /// the batch). The columns are the batch's own arrays; changing one changes
    /// no item. Reading an item after the CPU object is disposed throws
    /// ObjectDisposedException.
    /// </summary>
    public sealed class Batch : IReadOnlyList<DesignationAnswer>
    {
        private readonly Cpu cpu;
        private readonly string[] items;
        private readonly int count;

        internal Batch(Cpu cpu, string[] items, int count, uint[] results, uint[] addresses, int[] types,
                       int[] numbers, int accepted)
        {
            this.cpu = cpu;
            this.items = items;
            this.count = count;
            Results = results;
            Addresses = addresses;
            Types = types;
            Numbers = numbers;
            Accepted = accepted;
        }

        /// <summary>Result codes; 0 for each accepted designation.</summary>
        public uint[] Results { get; }
        /// <summary>Byte addresses; 0 where refused.</summary>
        public uint[] Addresses { get; }
        /// <summary>Device type words; 0 where refused.</summary>
        public int[] Types { get; }
        /// <summary>Device numbers; 0 where refused.</summary>
        public int[] Numbers { get; }
        /// <summary>How many of the designations were accepted.</summary>
        public int Accepted { get; }
        /// <summary>How many designations the batch holds.</summary>
        public int Count { get { return items.Length; } }

        /// <summary>The item at index: a Conversion or a Diagnosis.</summary>
        public DesignationAnswer this[int index]
        {
            get
            {
                if (index < 0 || index >= items.Length)
                    throw new ArgumentOutOfRangeException("index", index, "batch index out of range");
                return cpu.Answer(cpu.Handle, items[index], count);
            }
        }

        /// <summary>The items in input order.</summary>
        public IEnumerator<DesignationAnswer> GetEnumerator()
        {
            for (int i = 0; i < items.Length; ++i) yield return this[i];
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            return GetEnumerator();
        }

        /// <summary>The size and the accepted count.</summary>
        public override string ToString()
        {
            return "Batch of " + items.Length + " designations, " + Accepted + " accepted";
        }
    }
}
