/* Stand-in for the two declarations of Microsoft's <stdio.h> the examples
 * use, which this machine does not have: the functions are msvcrt.dll's own,
 * linked through an import library made from a .def as kocpu.lib is. */
#pragma once
#include <stddef.h>
int __cdecl printf(const char* format, ...);
int __cdecl fflush(void* stream);
