#pragma once
// Gives the memory the program has freed back to the system.
//
// Comic pages are large, short-lived buffers made and freed on several threads (the page
// store, the worker that prepares the next spread, the helper that fits a page). The C
// library keeps what each thread frees in that thread's own arena for later use, so resident
// memory rose with every comic read although nothing leaked.
void ReturnFreedMemory();
