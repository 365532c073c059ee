#pragma once

// What it costs a worker thread to have the main thread run something and wait for it, while the
// main thread serves its queue as the program's loop does. Both return nanoseconds per round trip,
// measured on the worker over `calls` round trips after a short warm-up.

// The product's way: WindowGate's Synchronize with an empty call (no picture to present).
double SynchronizeRoundTripNanoseconds(int calls);

// The bare minimum on Windows: the worker posts a message to a message-only window and waits on an
// event that the window's handler sets.
double PostAndWaitRoundTripNanoseconds(int calls);
