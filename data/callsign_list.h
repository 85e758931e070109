#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "data/callsign_index.h"

// The callsigns of the database in file order, duplicates included. The list keeps the file's
// bytes and finds a callsign by reading on from the nearest indexed one, so positions cost little
// memory and loading stays close to the speed of reading the file. Read only by position.
class CallsignList {
 public:
  CallsignList() = default;

  std::size_t size() const { return m_index.count; }
  bool empty() const { return m_index.count == 0; }

  // The callsign at index (below size()); valid while the list lives and is not assigned to.
  std::string_view operator[](std::size_t index) const;

  // Bytes of memory the list holds for its own storage.
  std::size_t StorageBytes() const;

 private:
  friend CallsignList ParseCallsigns(std::string fileBytes);
  CallsignList(std::string bytes, CallsignIndex index)
      : m_bytes(std::move(bytes)), m_index(std::move(index)) {}

  std::string m_bytes;  // the MASTER.SCP image
  CallsignIndex m_index;
};
