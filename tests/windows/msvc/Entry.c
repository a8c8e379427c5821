/* The start of a program linked with no C runtime library of Microsoft's:
 * main, then stdout flushed and the process ended with main's status. What
 * Microsoft's runtime does around main, reduced to what the examples need. */
#include <stdio.h>

int main(void);
__declspec(dllimport) void __stdcall ExitProcess(unsigned status);

void __cdecl mainCRTStartup(void) {
    const int status = main();
    fflush(NULL);
    ExitProcess((unsigned)status);
}
