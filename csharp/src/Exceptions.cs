// One exception hierarchy: every failure the module reports is a
// KocpuException carrying the result code and its name.
using System;

namespace Kocpu
{
    /// <summary>A failure of the kocpu module; <see cref="Result"/> is the module's result code, 0 if none.</summary>
    public class KocpuException : Exception
    {
        /// <summary>An exception with a message and the module's result code.</summary>
        public KocpuException(string message, uint result) : base(message)
        {
            Result = result;
        }

        /// <summary>The module's result code; 0 when the failure has none.</summary>
        public uint Result { get; }

        /// <summary>Name of the result code, e.g. "ResultDeviceNameError"; null for 0 or an unknown code.</summary>
        public string ResultName { get { return Result == 0 ? null : Interop.Text.ResultName(Result); } }
    }

    /// <summary>A designation the CPU object refuses; its <see cref="Diagnosis"/> says why.</summary>
    public sealed class DesignationException : KocpuException
    {
        /// <summary>The exception of a refused designation's diagnosis.</summary>
        public DesignationException(Diagnosis diagnosis)
            : base(Quoted(diagnosis) + ": " + diagnosis.Message, diagnosis.Result)
        {
            Diagnosis = diagnosis;
        }

        /// <summary>What the module says of the designation.</summary>
        public Diagnosis Diagnosis { get; }

        private static string Quoted(Diagnosis diagnosis)
        {
            if (diagnosis == null) throw new ArgumentNullException("diagnosis");
            return "\"" + diagnosis.Designation + "\"";
        }
    }

    /// <summary>The model has no device for a record of controller device codes.</summary>
    public sealed class DeviceCodeException : KocpuException
    {
        /// <summary>The exception of a record with no device, with the text it renders to (or null).</summary>
        public DeviceCodeException(string message, uint result, string text)
            : base(message + " (text " + (text == null ? "none" : "\"" + text + "\"") + ")", result)
        {
            Text = text;
        }

        /// <summary>The designation text the record renders to, or null when it renders to none.</summary>
        public string Text { get; }
    }

    /// <summary>Digit text that is empty or holds a character that is no digit of the base.</summary>
    public sealed class RadixException : KocpuException
    {
        /// <summary>The exception of digit text the conversion refuses.</summary>
        public RadixException(string message, uint result, string text)
            : base("\"" + text + "\": " + message, result)
        {
            Text = text;
        }

        /// <summary>The digit text as it was given.</summary>
        public string Text { get; }
    }
}
