// vorkaple-reconcile: checks the loggers' logs against the journals of what Vorkaple typed. See
// --help.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string out;
  std::string err;
  const int status = reconcile::RunReconcile(args, out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return status;
}
