#include "platform/FreedMemory.h"

// Any C library header says which C library this is; without one __GLIBC__ is never defined
// here and the call below silently drops out.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Every arena, not only the main one: the workers' arenas hold most of the pages.
    malloc_trim(0);
#endif
}
