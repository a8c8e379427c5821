// The module entry of the Windows build. Attach and detach have nothing to
// register here: the converter lock lives in static storage and is created by
// static initialisation, and no host class library needs the module linked
// into its chain. Thread attach and detach do nothing.
#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
