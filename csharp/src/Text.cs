// Text across the C face. A designation goes in as a string borrowed from
// UTF-8 bytes the binding holds pinned for the call (the module never keeps a
// string passed in, so nothing is allocated or released for it); a string the
// module hands out is read into a managed string and released at once, its
// field cleared, so it is released exactly once whatever happens after.
using System;
using System.Text;

namespace Kocpu.Interop
{
    internal static unsafe class Text
    {
        // One buffer per thread for the UTF-8 of the designation in flight: no
        // call on it reaches back into managed code, so it is never reused
        // while a call still reads it.
        [ThreadStatic] private static byte[] buffer;

        internal static readonly UTF8Encoding Utf8 = new UTF8Encoding(false, false);

        /// <summary>A buffer that holds the UTF-8 of any text of the length given.</summary>
        internal static byte[] BufferGet(int characters)
        {
            int needed = Utf8.GetMaxByteCount(characters);
            byte[] held = buffer;
            if (held == null || held.Length < needed)
            {
                held = new byte[Math.Max(needed, 256)];
                buffer = held;
            }
            return held;
        }

        /// <summary>Writes the UTF-8 of text into bytes (room for BufferGet's size) and answers its length.</summary>
        internal static int Encode(string text, byte* bytes, int room)
        {
            fixed (char* characters = text)
            {
                // Designations are ASCII as a rule: copied byte for byte, and
                // the encoder asked only for a text that is not.
                int length = text.Length;
                for (int i = 0; i < length; ++i)
                {
                    char character = characters[i];
                    if (character >= 0x80) return Utf8.GetBytes(characters, length, bytes, room);
                    bytes[i] = (byte)character;
                }
                return length;
            }
        }

        /// <summary>A string of the module's over length bytes; valid while the bytes and holder are.</summary>
        internal static IntPtr Borrow(KoStringBorrowed* holder, byte* bytes, int length)
        {
            return Native.KoStringBorrow(holder, bytes, (uint)length);
        }

        /// <summary>The text of a string the module handed out, then released; the field is cleared.</summary>
        internal static string Take(ref IntPtr text)
        {
            IntPtr held = text;
            text = IntPtr.Zero;
            if (held == IntPtr.Zero) return null;
            try
            {
                return Read(held);
            }
            finally
            {
                Native.KoStringRelease(held);
            }
        }

        /// <summary>Releases a string the module handed out, if any; the field is cleared.</summary>
        internal static void Release(ref IntPtr text)
        {
            IntPtr held = text;
            text = IntPtr.Zero;
            if (held != IntPtr.Zero) Native.KoStringRelease(held);
        }

        // Every string the module hands out is text it wrote (names, messages,
        // suggestions, rendered designations), printable and free of NUL
        // bytes, so its NUL-terminated text is all of it: one call, not two.
        private static string Read(IntPtr text)
        {
            return Static((IntPtr)Native.KoStringTextGet(text));
        }

        /// <summary>A static NUL-terminated text of the module ("" stays "").</summary>
        internal static string Static(IntPtr text)
        {
            byte* bytes = (byte*)text;
            if (bytes == null) return string.Empty;
            int length = 0;
            while (bytes[length] != 0) ++length;
            return Utf8.GetString(bytes, length);
        }

        /// <summary>A NUL-padded character field of a record.</summary>
        internal static string Field(byte* bytes, int size)
        {
            int length = 0;
            while (length < size && bytes[length] != 0) ++length;
            return Encoding.ASCII.GetString(bytes, length);
        }

        /// <summary>The name of a result code, or null for a code the module does not name.</summary>
        internal static string ResultName(uint result)
        {
            string name = Static(Native.ResultCodeNameGet(result));
            return name.Length == 0 ? null : name;
        }

        /// <summary>The module's short text for a result code.</summary>
        internal static string ResultText(uint result)
        {
            return Static(Native.ResultCodeTextGet(result));
        }

        /// <summary>The UTF-16 index in text of a byte offset in its UTF-8 (bytes, length).</summary>
        internal static int CharacterIndex(byte* bytes, int length, int offset)
        {
            if (offset <= 0) return 0;
            return Utf8.GetCharCount(bytes, Math.Min(offset, length));
        }
    }
}
