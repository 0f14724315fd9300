// Each game world owns its state: two worlds in one process, stepped in turn, play
// their matches exactly as each would alone.
#include <gtest/gtest.h>

#include "SeededMatch.h"

namespace {

TEST(TwoWorlds, TwoMatchesSideBySideEndAsEachWouldAlone) {
  auto aloneA = SeededMatch::Play(2, 5);
  auto aloneB = SeededMatch::Play(5, 8, 1);
  ASSERT_NE(aloneA, aloneB);

  SeededMatch a(2, 5);
  for (int i = 0; i < 200 && !a.Over(); ++i) a.Step();  // the second world arrives in mid-match
  SeededMatch b(5, 8, 1);
  ASSERT_TRUE(a.Ok() && b.Ok());
  while (!a.Over() || !b.Over()) {
    if (!a.Over()) a.Step();
    if (!b.Over()) b.Step();
  }
  auto traceA = a.Trace();
  auto traceB = b.Trace();
  ASSERT_EQ(traceA.size(), aloneA.size());
  for (size_t i = 0; i < aloneA.size(); ++i) ASSERT_EQ(traceA[i], aloneA[i]) << "first world, state line " << i;
  ASSERT_EQ(traceB.size(), aloneB.size());
  for (size_t i = 0; i < aloneB.size(); ++i) ASSERT_EQ(traceB[i], aloneB[i]) << "second world, state line " << i;
}

}  // namespace
