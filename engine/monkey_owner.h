#pragma once

#include <optional>
#include <string_view>

#include "engine/contact_script.h"
#include "engine/monkey_status.h"
#include "engine/typing_event.h"

// What a Monkey needs of the window that owns it: callsigns to type and their zones, somewhere to
// put its statuses, and a note of what it typed.
class MonkeyOwner {
 public:
  virtual ~MonkeyOwner() = default;

  // One callsign drawn uniformly over the whole list, or nothing while the list is empty. The
  // text lives as long as the owner; the caller copies it.
  virtual std::optional<std::string_view> RandomCallsign() = 0;

  // The CQ zone of a callsign, 1 to 40, as the country file gives it; 0 when it is unknown.
  virtual int CqZone(std::string_view callsign) = 0;

  // Takes a station's status synchronously; its callsign lives for the call. Must not step or
  // change any Monkey.
  virtual void NoteStatus(std::string_view station, MonkeyStatus status) = 0;

  // Takes note of what was typed into a station's logger, as soon as it has been posted, or of a
  // contact that could not be typed. Must not step or change any Monkey.
  virtual void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) = 0;

  // Takes a scripted station's lag as it begins a contact; an owner without scripts ignores it.
  // Must not step or change any Monkey.
  virtual void NoteLag(std::string_view /*station*/, const ScriptLag& /*lag*/) {}
};
