// vorkaple-reconcile: checks the loggers' logs against the journals of what Vorkaple typed. See
// --help.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/program.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The logs of a day's run are read one after another, each tens of megabytes of text and
  // contacts. Past 32 MB glibc maps such blocks afresh and unmaps them when freed, so every log
  // paid its page faults again: a third of the time. Kept in the heap, they serve the next log.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string out;
  std::string err;
  const int status = reconcile::RunReconcile(args, out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return status;
}
