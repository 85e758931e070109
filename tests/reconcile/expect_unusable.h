#pragma once

#include <gtest/gtest.h>

#include <string>

#include "reconcile/contacts.h"

namespace reconcile {

// Expects read() to refuse its input with a message holding part (the file, line and fault).
template <typename Read>
void ExpectUnusable(Read read, const std::string& part, const std::string& input) {
  try {
    read();
    ADD_FAILURE() << "accepted: " << input;
  } catch (const UnusableInput& unusable) {
    EXPECT_NE(std::string(unusable.what()).find(part), std::string::npos) << unusable.what();
  }
}

}  // namespace reconcile
