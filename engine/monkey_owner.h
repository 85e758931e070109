#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a Monkey needs of the window that owns it: callsigns to type, and somewhere to put its
// status lines.
class MonkeyOwner {
 public:
  virtual ~MonkeyOwner() = default;

  // One callsign drawn uniformly over the whole list, or nothing while the list is empty. The
  // text lives as long as the owner; the caller copies it.
  virtual std::optional<std::string_view> RandomCallsign() = 0;

  // Takes one status line synchronously. Must not step or change any Monkey.
  virtual void DeliverStatus(const std::string& line) = 0;
};
