#pragma once

#include <chrono>
#include <functional>

namespace driver {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// Polls condition until it holds or timeout passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, Duration timeout = 10s);

}  // namespace driver
