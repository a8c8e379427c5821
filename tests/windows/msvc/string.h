/* Stand-in for Microsoft's <string.h>: memset from msvcrt.dll (see stdio.h). */
#pragma once
#include <stddef.h>
void* __cdecl memset(void* bytes, int value, size_t size);
