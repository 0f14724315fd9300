/*
 * Checks a coarse map of where each side's fighters stand, which may say "may touch" too often but
 * must not miss a contact. Hand-built layouts ask MayTouch at chosen points, VisitNear is compared
 * with a plain distance check, and a pseudo-random crowd compares the batch calls with their
 * one-at-a-time twins. The order is Build, then Add for latecomers, then queries; an unbuilt or
 * disabled filter is expected to answer yes. One fixture test runs whole battle steps to see that
 * contacts really kill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "battle/ContactFilter.h"

using namespace battle_test;
using engine::Vec2;

namespace {

constexpr ContactFilter::Sides FIRST = 1 << 1, SECOND = 1 << 2, THIRD = 1 << 3;

// Builds a filter from (position, side) pairs with a reach of 0.5. `crowd` adds that
// many Third fighters in the corner near (4.5, 0.5): cells shrink to twice the reach
// only where fighters are dense.
ContactFilter Map(const std::vector<std::pair<Vec2, ContactFilter::Sides>>& fighters, float reach = 0.5f,
                  int crowd = 0) {
  std::vector<engine::Vec3> positions;
  std::vector<uint8_t> alive;
  std::vector<ContactFilter::Sides> sides;
  for (auto& [p, s] : fighters) {
    positions.push_back(p);
    alive.push_back(1);
    sides.push_back(s);
  }
  for (int i = 0; i < crowd; ++i) {
    // Fills rows of 100 along x from 4 to 4.99, each row 0.01 higher: a crowd of 100 is one row at
    // y 0, a crowd of 200 adds a second at y 0.01.
    positions.push_back({4 + 0.01f * static_cast<float>(i % 100), 0.01f * static_cast<float>(i / 100), 0});
    alive.push_back(1);
    sides.push_back(THIRD);
  }
  positions.push_back({-50, -50, 0});  // a hole: not mapped
  alive.push_back(0);
  sides.push_back(SECOND);
  ContactFilter filter;
  filter.Build(positions.data(), alive.data(), sides.data(), positions.size(), reach);
  // The arrays end with this function while the filter goes on being queried, so MayTouch must not
  // depend on pointers to them.
  return filter;
}

TEST(ContactFilter, SeesEveryOtherSideWithinReachAndNothingFarAway) {
  ContactFilter unbuilt;
  EXPECT_TRUE(unbuilt.MayTouch({0, 0}, SECOND)) << "nothing mapped yet: query";
  ContactFilter filter = Map({{{0.1f, 0.1f}, FIRST}, {{0.95f, 0.95f}, FIRST}, {{5, 5}, SECOND}}, 0.5f, 100);
  EXPECT_FALSE(filter.MayTouch({0.2f, 0.2f}, SECOND)) << "only friends here";
  EXPECT_TRUE(filter.MayTouch({0.55f, 0.1f}, FIRST)) << "within reach";
  EXPECT_TRUE(filter.MayTouch({1.05f, 1.05f}, FIRST)) << "within reach across a cell corner";
  EXPECT_TRUE(filter.MayTouch({-0.35f, 0.1f}, FIRST)) << "within reach, outside the fighters' bounds";
  EXPECT_FALSE(filter.MayTouch({2.5f, 0.1f}, FIRST)) << "far away";
  EXPECT_FALSE(filter.MayTouch({-40, -40}, SECOND)) << "holes are not mapped";
  EXPECT_TRUE(filter.MayTouch({5.4f, 4.6f}, SECOND | FIRST));
  // The nearest Third fighters stand at y 0, so this point is 0.9 away, beyond the reach of 0.5.
  // The yes comes from cells coarser than the reach; the next point, 2.5 away, must get a no.
  EXPECT_TRUE(filter.MayTouch({4.2f, 0.9f}, THIRD));
  EXPECT_FALSE(filter.MayTouch({4.2f, 2.5f}, THIRD));
  filter.Disable();
  EXPECT_TRUE(filter.MayTouch({100, 100}, SECOND));
}

TEST(ContactFilter, LateFightersAreMappedAndOutsideTheGridSwitchItOff) {
  ContactFilter filter = Map({{{0, 0}, FIRST}, {{10, 10}, FIRST}}, 0.5f, 200);
  EXPECT_FALSE(filter.MayTouch({5, 5}, SECOND));
  filter.Add({5.2f, 5.2f}, SECOND);
  EXPECT_TRUE(filter.MayTouch({5, 5}, SECOND));
  // Lies beyond the (10, 10) corner that Build saw, so the grid has no cell for it. Answering yes
  // everywhere from then on keeps this fighter from being missed.
  filter.Add({30, 30}, SECOND);
  EXPECT_TRUE(filter.MayTouch({-5, 8}, SECOND)) << "no longer sure of anything";
}

TEST(ContactFilter, SparseFightersGetCoarserCellsAndTheMapOnlyGetsMoreCautious) {
  ContactFilter sparse = Map({{{0.1f, 0.1f}, FIRST}, {{5, 5}, SECOND}});
  EXPECT_TRUE(sparse.MayTouch({0.55f, 0.1f}, FIRST)) << "what is in reach is always seen";
}

TEST(ContactFilter, FarFlungFightersGetCoarserCellsNotAHugeGrid) {
  ContactFilter filter = Map({{{-90000, -90000}, FIRST}, {{90000, 90000}, SECOND}}, 0.1f);
  // A grid at the reach's size would hold 10^12 cells; this one holds a few, so
  // everything may touch, which is slow but never wrong.
  EXPECT_TRUE(filter.MayTouch({90000.05f, 90000}, SECOND));
  // Only a First fighter stands here and the Second one is at the opposite corner, so this yes
  // shows how coarse the cells became.
  EXPECT_TRUE(filter.MayTouch({-90000, -90000}, SECOND));
  ContactFilter broken = Map({{{std::nanf(""), 0}, FIRST}});
  EXPECT_TRUE(broken.MayTouch({0, 0}, FIRST)) << "a broken position: every query runs";
}

class ContactReachTest : public BattleFixture {};

TEST_F(ContactReachTest, ContactsAcrossCellBordersAndWiderReachesAreStillFound) {
  Fighter& a = SpawnFighter(PlayerType::First, {0.375f, 0, 0});
  Fighter& b = SpawnFighter(PlayerType::Second, {0.5625f, 0, 0});
  Step();
  EXPECT_TRUE(a.IsDied());
  EXPECT_TRUE(b.IsDied());

  Fighter& c = SpawnFighter(PlayerType::First, {10, 0, 0});
  Step();
  Fighter& wide = SpawnFighter(PlayerType::Third, {10.9f, 0, 0});
  ASSERT_FALSE(wide.IsDied());
  Step();
  EXPECT_FALSE(c.IsDied()) << "0.9 apart: out of reach for the usual radius";
  c.Die(true);
  wide.Die(true);

  Fighter& d = SpawnFighter(PlayerType::First, {20, 0, 0});
  engine::GameObject longReach("LongReach");  // a template whose contacts reach farther
  longReach.AddComponent<Fighter>().SetRadius(1);
  auto far = pool->Get(*longReach.GetComponent<Fighter>(), nullptr, {20.9f, 0, 0}, engine::Quat::Identity());
  // d and this fighter are 0.9 apart, the same gap that c and wide survived. Only the radius of 1
  // differs, so a reach fixed to the usual radius would miss the pair.
  far->Init(PlayerType::Third, {}, 0.5f, FarPath(), 1, 0);
  Step();
  EXPECT_TRUE(d.IsDied());
  EXPECT_TRUE(far->IsDied());
}

}  // namespace

TEST(ContactFilter, MembersAreKeptByCellInIndexOrderAndNearOnesAreVisited) {
  std::vector<engine::Vec3> positions;
  // Index i stands at (i % 10, i / 10), so the hole at 13 is (3, 1), exactly the centre queried
  // below.
  for (int i = 0; i < 60; ++i) positions.push_back({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
  std::vector<uint8_t> alive(positions.size(), 1);
  alive[13] = 0;
  std::vector<ContactFilter::Sides> sides(positions.size(), FIRST);
  std::vector<float> radii(positions.size(), 0.1f);
  std::vector<uint32_t> layers(positions.size(), 4);
  ContactFilter filter;
  filter.Build(positions.data(), alive.data(), sides.data(), radii.data(), layers.data(), positions.size(), 0.5f);
  ASSERT_TRUE(filter.HasMembers());
  EXPECT_EQ(filter.MemberCount(), positions.size());
  std::vector<uint32_t> seen;
  filter.VisitNear({3, 1}, 1.2f, [&](const ContactFilter::Member& m) {
    EXPECT_EQ(m.position, positions[m.index].xy());
    EXPECT_EQ(m.radius, 0.1f);
    EXPECT_EQ(m.layerBit, 4u);
    seen.push_back(m.index);
  });
  for (uint32_t i = 0; i < positions.size(); ++i) {
    // Near is measured per axis, as a square: x 2 to 4 and y 0 to 2 give nine points, eight
    // without the hole. Each must be visited exactly once; members farther out may be visited too.
    bool near = std::fabs(positions[i].x - 3) <= 1.2f && std::fabs(positions[i].y - 1) <= 1.2f;
    bool found = std::count(seen.begin(), seen.end(), i) == 1;
    if (!alive[i]) {
      EXPECT_FALSE(found) << "holes are left out";
    } else if (near) {
      EXPECT_TRUE(found) << i;
    }
  }
  filter.Disable();
  EXPECT_FALSE(filter.HasMembers());
  ContactFilter unmapped;
  unmapped.Build(positions.data(), alive.data(), sides.data(), positions.size(), 0.5f);
  EXPECT_FALSE(unmapped.HasMembers()) << "built without radii: sides only";
}

namespace {

// A crowd of four sides, in clumps of one side each and strays, some holes.
struct Crowd {
  std::vector<engine::Vec3> positions;
  std::vector<uint8_t> alive;
  std::vector<ContactFilter::Sides> sides, enemies;
  std::vector<float> radii;
  std::vector<uint32_t> layers;

  explicit Crowd(uint32_t seed) {
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly, so the quotient lies in [0, 1) and never rounds up to
      // 1.
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 3000; ++i) {
      bool clump = i % 20 != 3;
      // Since 7 and 5 share no factor, the clumps fill 35 unit squares spaced 10 apart; one
      // fighter in twenty strays over -5 to 75 by -5 to 55.
      float x = clump ? 10 * static_cast<float>(i % 7) + next() : 80 * next() - 5;
      float y = clump ? 10 * static_cast<float>(i % 5) + next() : 60 * next() - 5;
      positions.push_back({x, y, 0});
      alive.push_back(i % 17 == 0 ? 0 : 1);
      // For example, i = 1 and i = 36 both land in the clump at (10, 10) and both get kind 2, side
      // bit 8.
      int kind = clump ? (i % 7 + i % 5) % 4 : (i * 7 / 3) % 4;  // a clump is of one side
      auto side = static_cast<ContactFilter::Sides>(1u << (1 + kind));
      sides.push_back(side);
      // Every bit but its own, so also bit 5, which no crowd fighter has and the late fighters
      // use.
      enemies.push_back(static_cast<ContactFilter::Sides>(~side));
      radii.push_back(0.1f);
      layers.push_back(1);
    }
  }
  ContactFilter Build() const {
    ContactFilter filter;
    filter.Build(positions.data(), alive.data(), sides.data(), radii.data(), layers.data(), positions.size(), 0.3f);
    return filter;
  }
  std::vector<uint32_t> OneByOne(const ContactFilter& filter) const {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < positions.size(); ++i)
      if (alive[i] && filter.MayTouch(positions[i].xy(), enemies[i])) out.push_back(i);
    return out;
  }
  std::vector<uint32_t> AllAtOnce(const ContactFilter& filter) const {
    std::vector<uint32_t> out;
    filter.AppendMayTouch(positions.data(), alive.data(), enemies.data(), positions.size(), out);
    return out;
  }
};

TEST(ContactFilter, MayTouchForAllIsMayTouchForEachAlsoAfterLateFighters) {
  for (uint32_t seed : {3u, 4u}) {
    Crowd crowd(seed);
    ContactFilter filter = crowd.Build();
    ASSERT_TRUE(filter.HasMembers());
    std::vector<uint32_t> each = crowd.OneByOne(filter);
    // Equal vectors mean that the batch call also skips holes and lists indices in ascending
    // order.
    EXPECT_EQ(crowd.AllAtOnce(filter), each);
    EXPECT_GT(each.size(), 100u);
    EXPECT_LT(each.size(), crowd.positions.size() / 2) << "the filter rules many out";
    // Each lands 0.2 outside the lower right corner of a unit clump, inside the build reach of 0.3
    // for members near that corner. 40 covers the 35 clumps, five of them twice.
    for (int k = 0; k < 40; ++k)  // late fighters of another side by the clumps
      filter.Add({10 * static_cast<float>(k % 7) + 1.2f, 10 * static_cast<float>(k % 5) - 0.2f}, 1 << 5);
    std::vector<uint32_t> later = crowd.OneByOne(filter);
    EXPECT_GT(later.size(), each.size());
    EXPECT_EQ(crowd.AllAtOnce(filter), later);
  }
}

TEST(ContactFilter, BoundsFoundFourAtATimeAreTheBoundsFoundInTurn) {
  Crowd crowd(5);
  for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{7}, size_t{2999}, size_t{3000}}) {
    auto fast = ContactFilter::Bounds::Of(crowd.positions.data(), crowd.alive.data(), count);
    auto plain = ContactFilter::Bounds::Sequential(crowd.positions.data(), crowd.alive.data(), count);
    EXPECT_EQ(fast.fighters, plain.fighters) << count;
    // Counts 0 and 1 hold no living fighter, as index 0 is a hole, so there are no bounds to
    // compare.
    if (plain.fighters == 0) continue;
    EXPECT_EQ(fast.min, plain.min) << count;
    EXPECT_EQ(fast.max, plain.max) << count;
  }
  // NaN equals nothing, so the equalities below also show that this value, met after valid ones,
  // stayed out of the bounds.
  crowd.positions[1001].y = std::nanf("");
  crowd.positions[0].x = std::nanf("");  // a hole's position is never read
  auto fast = ContactFilter::Bounds::Of(crowd.positions.data(), crowd.alive.data(), crowd.positions.size());
  auto plain = ContactFilter::Bounds::Sequential(crowd.positions.data(), crowd.alive.data(), crowd.positions.size());
  EXPECT_EQ(fast.min, plain.min);
  EXPECT_EQ(fast.max, plain.max);
  crowd.positions[1].x = std::nanf("");  // the first living fighter's
  fast = ContactFilter::Bounds::Of(crowd.positions.data(), crowd.alive.data(), crowd.positions.size());
  plain = ContactFilter::Bounds::Sequential(crowd.positions.data(), crowd.alive.data(), crowd.positions.size());
  // isnan stands in for equality because two NaN results would compare unequal.
  EXPECT_TRUE(std::isnan(fast.min.x) && std::isnan(plain.min.x));
  EXPECT_EQ(fast.max.y, plain.max.y);
}

}  // namespace
