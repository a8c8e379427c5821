// The module entry of the Windows DLL. The module belongs to no host class
// library, so process attach has nothing to register and process detach
// nothing to undo: the converter lock and the area address table are static
// storage, which the runtime's DLL start-up makes ready before the entry sees
// the attach and tears down after it has seen the detach. Thread attach and
// detach do nothing. No attach fails, so a host's LoadLibrary succeeds
// whenever the image itself loads.
#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
