/*
 * Checks that a session store keeps its writes to itself and looks there first when reading,
 * before the profile store it was built on.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/session_profile_store.h"
#include "support/fake_profile_store.h"

namespace {

// Number is in both stores and the session's value wins; Seed is only in the session, Target only
// in the file, and Rate in neither, which gives the default.
TEST(SessionProfileStoreTest, WritesStayInTheSessionAndAreReadFirst) {
  FakeProfileStore file;
  file.sections["Monkeys"] = {{"Number", "7"}, {"Target", "ST%d"}};
  SessionProfileStore session(file);

  session.WriteString("Monkeys", "Number", "3");
  session.WriteString("Monkeys", "Seed", "99");
  session.WriteString("Other", "Target", "X");

  EXPECT_EQ(file.writes, 0);
  EXPECT_EQ(file.sections["Monkeys"]["Number"], "7");
  EXPECT_EQ(session.GetString("Monkeys", "Number", "1"), "3");
  EXPECT_EQ(session.GetString("Monkeys", "Seed", ""), "99");
  EXPECT_EQ(session.GetString("Monkeys", "Target", "STN%d"), "ST%d");
  EXPECT_EQ(session.GetString("Monkeys", "Rate", "0"), "0");
  EXPECT_EQ(session.GetString("Other", "Target", ""), "X");
}

// Five characters over the limit are dropped from the end.
TEST(SessionProfileStoreTest, LongValuesReadBackCutAsTheFileWouldCutThem) {
  FakeProfileStore file;
  SessionProfileStore session(file);
  const std::string value(ProfileStore::kMaxValueLength + 5, 'A');
  session.WriteString("Monkeys", "Target", value.c_str());
  EXPECT_EQ(session.GetString("Monkeys", "Target", ""),
            value.substr(0, ProfileStore::kMaxValueLength));
}

}  // namespace
