#pragma once

#include <cstdint>

// The bytes the program holds from operator new now, counted by the replacements in
// live_heap.cpp: what a long run's memory check compares hour by hour, free of the allocator's
// caching.
std::int64_t LiveHeapBytes();
