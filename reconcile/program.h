#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reconcile {

inline constexpr int kExitClean = 0;
inline constexpr int kExitFaults = 1;
inline constexpr int kExitUnusable = 2;

// The whole program on its command line (without the program name): reads the journals and logs,
// writes the report to out, messages to err, and the HTML page when asked; returns the exit status.
int RunReconcile(const std::vector<std::string_view>& args, std::string& out, std::string& err);

}  // namespace reconcile
