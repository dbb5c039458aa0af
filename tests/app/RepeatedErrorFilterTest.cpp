/*
 * Checks that a message already shown is held back while it repeats, until ShowNextFailure is
 * called or a different message comes.
 */
#include "app/RepeatedErrorFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(RepeatedErrorFilterTest, SameMessageIsShownOnceUntilTheNextFailureIsAskedFor) {
  RepeatedErrorFilter filter;
  EXPECT_TRUE(filter.ShouldShow("'abc' is not a valid integer value"));
  EXPECT_FALSE(filter.ShouldShow("'abc' is not a valid integer value"));
  EXPECT_FALSE(filter.ShouldShow("'abc' is not a valid integer value"));
  filter.ShowNextFailure();
  EXPECT_TRUE(filter.ShouldShow("'abc' is not a valid integer value"));
}

TEST(RepeatedErrorFilterTest, ChangedMessageIsShownAtOnce) {
  RepeatedErrorFilter filter;
  EXPECT_TRUE(filter.ShouldShow("'a' is not a valid integer value"));
  EXPECT_TRUE(filter.ShouldShow("'ab' is not a valid integer value"));
  EXPECT_FALSE(filter.ShouldShow("'ab' is not a valid integer value"));
  // Only the latest message counts: 'a' after 'ab' shows again.
  EXPECT_TRUE(filter.ShouldShow("'a' is not a valid integer value"));
}

}  // namespace
