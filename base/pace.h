#pragma once

#include <cstdint>
#include <functional>

// Long work calls its pace now and then with how far it has come, in its own unit (a reader: the
// bytes of its text gone through), so that its caller can show progress and stop it: the pace may
// throw, and the work ends by that exception. An empty pace is never called.
using Pace = std::function<void(std::int64_t done)>;

// How many items a loop goes through between two calls of its pace: a millisecond or so of work.
inline constexpr std::uint32_t kPaceEvery = 4096;
