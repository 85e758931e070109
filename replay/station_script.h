#pragma once

#include <cstddef>
#include <optional>

#include "engine/contact_script.h"
#include "replay/replay_plan.h"

// One station's contacts of a plan, as its Monkey types them: in order of due time, with their
// logged band, mode, call and, unless withExchange is false, exchange. Reads the plan in place;
// the plan outlives it.
class StationScript final : public ContactScript {
 public:
  StationScript(const ReplayPlan& plan, std::size_t station, bool withExchange = true);

  std::optional<ScriptedContact> Next() const override;
  void Advance() override;

 private:
  // The first contact of the station at or after at; the plan's end when there is none.
  std::size_t Seek(std::size_t at) const;

  const ReplayPlan* m_plan;
  std::size_t m_station;
  std::size_t m_at;
  bool m_withExchange;
};
