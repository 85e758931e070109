/*
 * Walks the plan's shared contact list for one station by moving an index past the other stations'
 * contacts. The constructor and Advance leave m_at on a contact of this station or at the list's
 * end, so Next can be repeated without moving on.
 */
#include "replay/station_script.h"

// Seek reads m_plan and m_station, so both must stay declared before m_at.
StationScript::StationScript(const ReplayPlan& plan, std::size_t station, bool withExchange)
    : m_plan(&plan), m_station(station), m_at(Seek(0)), m_withExchange(withExchange) {}

std::optional<ScriptedContact> StationScript::Next() const {
  if (m_at >= m_plan->contacts.size()) return std::nullopt;
  const PlannedContact& contact = m_plan->contacts[m_at];
  return ScriptedContact{contact.dueMs,
                         m_plan->LoggedUtcMs(contact),
                         m_plan->bands[contact.band],
                         m_plan->modes[contact.mode],
                         m_plan->Call(contact),
                         m_withExchange ? m_plan->Exchange(contact) : std::string_view()};
}

void StationScript::Advance() {
  if (m_at < m_plan->contacts.size()) m_at = Seek(m_at + 1);
}

std::size_t StationScript::Seek(std::size_t at) const {
  const std::vector<PlannedContact>& contacts = m_plan->contacts;
  while (at < contacts.size() && contacts[at].station != m_station) ++at;
  return at;
}
