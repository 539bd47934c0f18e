#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Every arena, not only the main one: the workers' arenas hold most of the pages.
    malloc_trim(0);
#endif
}
