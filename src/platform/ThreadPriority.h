#pragma once
// Work nobody is waiting for yet (pages prepared ahead of their turn) yields to the
// user-interface thread and the display server: on a machine of two cores the three of them
// would otherwise share two, and a decode that takes the core back from a page turn holds its
// next frame up by a few milliseconds.

// Lowers the calling thread's priority (its nice value) for the rest of its life; the other
// threads of the program keep theirs. Threads it starts afterwards inherit the lower priority.
// Returns false when the system refused, and the thread then runs on as it was.
bool RunThisThreadInBackground();

// The nice value RunThisThreadInBackground gives: low enough that a waking page turn always
// takes the core, not so low that the work stalls beside a busy program.
inline constexpr int kBackgroundNice = 10;
