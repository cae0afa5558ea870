// What bionic's <sys/cdefs.h> gives the NDK's API headers and glibc's does not, so those
// headers compile on the build machine (tools/android/check). On 64-bit Android off_t is
// 64 bits wide and the renaming macro is empty, as here.
#pragma once
#define __RENAME_IF_FILE_OFFSET64(func)
