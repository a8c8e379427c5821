// A small checker for the binding's tests: each failed check prints what was
// expected and what came, and the program's status counts the failures.
using System;
using System.Collections.Generic;

namespace Kocpu.Tests
{
    internal static class Check
    {
        internal static int Checks;
        internal static int Failures;

        internal static void That(bool condition, string what)
        {
            ++Checks;
            if (condition) return;
            ++Failures;
            Console.Error.WriteLine("FAIL: " + what);
        }

        internal static void Equal<T>(T expected, T actual, string what)
        {
            That(EqualityComparer<T>.Default.Equals(expected, actual),
                 what + ": expected " + Show(expected) + ", got " + Show(actual));
        }

        internal static TException Throws<TException>(Action action, string what) where TException : Exception
        {
            try
            {
                action();
            }
            catch (TException error)
            {
                That(true, what);
                return error;
            }
            catch (Exception error)
            {
                That(false, what + ": expected " + typeof(TException).Name + ", got " + error.GetType().Name + ": " +
                            error.Message);
                return null;
            }
            That(false, what + ": expected " + typeof(TException).Name + ", nothing was thrown");
            return null;
        }

        private static string Show(object value)
        {
            if (value == null) return "null";
            if (value is string) return "\"" + value + "\"";
            return value.ToString();
        }
    }
}
