#include "ui/summary_fit.h"

std::string FitSummary(const std::vector<std::string>& parts,
                       const std::function<bool(std::string_view)>& fits) {
  std::string whole;
  for (const std::string& part : parts) whole += (whole.empty() ? "" : "; ") + part;
  if (parts.size() <= 1 || fits(whole)) return whole;
  // Each part more makes the line longer, so the first that does not fit ends the search.
  std::string named;
  std::string best;
  for (std::size_t shown = 1; shown < parts.size(); ++shown) {
    named += (shown == 1 ? "" : "; ") + parts[shown - 1];
    const std::size_t more = parts.size() - shown;
    std::string line =
        named + "; and " + std::to_string(more) + (more == 1 ? " more log" : " more logs");
    if (!fits(line)) break;
    best = std::move(line);
  }
  return best.empty() ? std::to_string(parts.size()) + " logs have faults" : best;
}
