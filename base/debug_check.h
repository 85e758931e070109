#pragma once

#include <cstdio>

// A precondition of the start-up order that is kept quietly in release builds (the operation
// does nothing) but should not be broken by accident: debug builds say so on standard error.
inline void WarnUnlessInDebugBuild(bool holds, const char* message) {
#ifndef NDEBUG
  if (!holds) std::fprintf(stderr, "%s\n", message);
#else
  (void)holds;
  (void)message;
#endif
}
