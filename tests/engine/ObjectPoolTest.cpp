/*
 * Checks a pool that makes objects through a factory, lends them out as plain pointers and keeps
 * ownership until it is destroyed itself. Get takes an idle object or makes a new one and then
 * runs the get callback; Release runs the release callback and makes the object idle again. The
 * fixture numbers objects as they are made and logs each callback by that number, so reuse and
 * order can be read from the lists.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ObjectPool.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::ObjectPool;

namespace {

// Reports its destruction through an outside counter, since the object itself can no longer be
// asked afterwards.
struct Pooled {
  explicit Pooled(int id_, int* destroyed_) : id(id_), destroyed(destroyed_) {}
  ~Pooled() { ++*destroyed; }
  int id;
  int* destroyed;
  bool active = false;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPool<Pooled> MakePool() {
    // The callbacks capture the fixture, so the pool must not outlive it. Numbers start at 1
    // because the counter is raised before use.
    return ObjectPool<Pooled>([this] { return std::make_unique<Pooled>(++_made, &_destroyed); },
                              [this](Pooled& p) { p.active = true; _gets.push_back(p.id); },
                              [this](Pooled& p) { p.active = false; _releases.push_back(p.id); });
  }
  int _made = 0;
  int _destroyed = 0;
  std::vector<int> _gets;
  std::vector<int> _releases;
};

TEST_F(ObjectPoolTest, ReleasedObjectsAreReusedMostRecentFirst) {
  auto pool = MakePool();
  Pooled* a = pool.Get();
  Pooled* b = pool.Get();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.CountActive(), 2);
  pool.Release(*a);
  pool.Release(*b);
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_FALSE(a->active);

  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(_made, 2);
  EXPECT_EQ(pool.CountAll(), 2);
  // Objects 1 and 2 are released in that order, so the next two gets return 2 and then 1, and the
  // factory is not called a third time.
  EXPECT_EQ(_gets, (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(_releases, (std::vector<int>{1, 2}));
}

TEST_F(ObjectPoolTest, DoubleAndForeignReleasesAreLoggedAndIgnored) {
  auto pool = MakePool();
  Pooled* a = pool.Get();
  pool.Release(*a);
  LogCapture log;
  pool.Release(*a);
  // The stranger gets its own counter, because it is destroyed by this test's scope and not by the
  // pool.
  int destroyed = 0;
  Pooled stranger(99, &destroyed);
  pool.Release(stranger);

  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ObjectPool] object released twice"));
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(pool.CountActive(), 0);
  // The release callback ran for the valid release alone; neither rejected call reached it.
  EXPECT_EQ(_releases, (std::vector<int>{1}));
  // The free list holds a once: two gets give two different objects.
  EXPECT_NE(pool.Get(), pool.Get());
}

TEST_F(ObjectPoolTest, ReleaseTriggeredFromOnReleaseIsADoubleRelease) {
  // The callback has to be written before the pool exists, so it reaches the pool through this
  // pointer, which is set once the pool is built.
  ObjectPool<Pooled>* self = nullptr;
  int releases = 0;
  ObjectPool<Pooled> pool([this] { return std::make_unique<Pooled>(++_made, &_destroyed); }, {},
                          [&](Pooled& p) {
                            ++releases;
                            // The object must already count as released when the callback runs.
                            // Otherwise this call would be accepted and would call back into
                            // itself without end.
                            self->Release(p);  // e.g. an object that releases itself when switched off
                          });
  self = &pool;
  LogCapture log;
  pool.Release(*pool.Get());
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(ObjectPoolTest, FailingFactoryGivesNullAndLogs) {
  ObjectPool<Pooled> pool([] { return std::unique_ptr<Pooled>(); });
  LogCapture log;
  EXPECT_EQ(pool.Get(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ObjectPool] factory made no object"));
  // A failed creation leaves no empty entry behind in the counts.
  EXPECT_EQ(pool.CountAll(), 0);
  EXPECT_EQ(pool.CountActive(), 0);
}

TEST_F(ObjectPoolTest, ReleaseAllTakesBackActiveObjectsOldestFirst) {
  auto pool = MakePool();
  Pooled* a = pool.Get();
  pool.Get();
  pool.Get();
  pool.Release(*a);
  // Drops the entry for object 1, so the list shows only what ReleaseAll does. Objects 2 and 3 are
  // still out and come back in that order; object 1 is idle and is not released again.
  _releases.clear();
  pool.ReleaseAll();
  EXPECT_EQ(_releases, (std::vector<int>{2, 3}));
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.CountInactive(), 3);
}

TEST_F(ObjectPoolTest, PrewarmedObjectsAreHandedOutWithoutTheFactory) {
  auto pool = MakePool();
  pool.Prewarm(3);
  EXPECT_EQ(_made, 3);
  EXPECT_EQ(pool.CountInactive(), 3);
  pool.Get();
  pool.Get();
  EXPECT_EQ(_made, 3);
  // Prewarming adds idle objects only, so of the three made, two are now out and one is left.
  EXPECT_EQ(pool.CountActive(), 2);
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(ObjectPoolTest, PoolDestroysEveryObjectItMadeActiveOrNot) {
  {
    auto pool = MakePool();
    pool.Get();
    // The first object is still out, so this Get makes a second one, which goes straight back. The
    // pool then holds one active and one idle object when its scope ends, and both must be
    // destroyed.
    pool.Release(*pool.Get());
    EXPECT_EQ(_destroyed, 0);
  }
  EXPECT_EQ(_destroyed, 2);
}

}  // namespace
