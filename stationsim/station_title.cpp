/*
 * Joins the title from its parts: contest AA, name S1 and op K1 give "TL - AA [S1 op:K1]".
 */
#include "stationsim/station_title.h"

namespace stationsim {

std::string StationTitle(std::string_view contest, std::string_view name, std::string_view op) {
  std::string title = "TL - ";
  if (!contest.empty()) {
    title.append(contest).append(" ");
  }
  title.append("[").append(name);
  if (!op.empty()) {
    title.append(" op:").append(op);
  }
  return title + "]";
}

}  // namespace stationsim
