#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A contact a Monkey types at a set time instead of drawing one: a replayed log's, for one
// station. Its texts live as long as the script.
struct ScriptedContact {
  std::int64_t dueMs = 0;     // after Start
  std::int64_t logUtcMs = 0;  // when it was logged, for the lag's reports
  std::string_view band;      // the loggers' band text; empty: whatever the station is on
  std::string_view mode;      // likewise for the mode
  std::string_view call;
  std::string_view exchange;  // as received; empty: the callsign alone
};

// One station's contacts in order of due time, read one at a time so that a script of any length
// costs the Monkey nothing.
class ContactScript {
 public:
  virtual ~ContactScript() = default;
  // The contact to type next; nothing once every contact has been taken.
  virtual std::optional<ScriptedContact> Next() const = 0;
  // Takes the next contact: the one after it becomes Next.
  virtual void Advance() = 0;
};

// How far a scripted Monkey has fallen behind: the start of a contact's typing less its due time.
struct ScriptLag {
  std::int64_t currentMs = 0;  // of the latest contact begun
  std::int64_t maxMs = 0;
  std::int64_t maxLogUtcMs = 0;  // the logged time of the contact that was latest
};
