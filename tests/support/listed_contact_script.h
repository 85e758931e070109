/*
 * Plays back a fixed list of rows as a contact script: Next shows the current row and Advance
 * steps past it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/contact_script.h"

// A script of the contacts it is given, in the order given.
class ListedContactScript : public ContactScript {
 public:
  struct Row {
    std::int64_t dueMs = 0;
    std::string band;
    std::string mode;
    std::string call;
    std::string exchange;
    std::int64_t logUtcMs = 0;
  };

  explicit ListedContactScript(std::vector<Row> rows) : m_rows(std::move(rows)) {}

  std::optional<ScriptedContact> Next() const override {
    // Next moves nothing, so repeated calls give the same row until Advance. An empty or used-up
    // list gives nothing.
    if (m_at >= m_rows.size()) return std::nullopt;
    const Row& row = m_rows[m_at];
    return ScriptedContact{row.dueMs, row.logUtcMs, row.band, row.mode, row.call, row.exchange};
  }
  void Advance() override { ++m_at; }

 private:
  std::vector<Row> m_rows;
  std::size_t m_at = 0;
};
