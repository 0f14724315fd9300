#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ContactFilter.h"

using namespace battle_test;

namespace {

constexpr ContactFilter::Sides FIRST = 1 << 1, SECOND = 1 << 2;

TEST(ContactFilter, SeesOtherSidesInTheNeighbouringCellsOnly) {
  ContactFilter filter;
  EXPECT_TRUE(filter.MayTouch({0, 0}, SECOND)) << "nothing mapped yet: query";
  filter.Reset(10, 0.5f);
  filter.Add({0.1f, 0.1f}, FIRST);
  filter.Add({5, 5}, SECOND);
  EXPECT_FALSE(filter.MayTouch({0.2f, 0.2f}, SECOND)) << "only friends here";
  EXPECT_TRUE(filter.MayTouch({0.2f, 0.2f}, FIRST));
  EXPECT_TRUE(filter.MayTouch({-0.4f, 0.9f}, FIRST)) << "a neighbouring cell";
  EXPECT_FALSE(filter.MayTouch({1.2f, 0.2f}, FIRST)) << "two cells away";
  EXPECT_TRUE(filter.MayTouch({5.4f, 4.6f}, SECOND));
  filter.Disable();
  EXPECT_TRUE(filter.MayTouch({100, 100}, SECOND));
  filter.Reset(10, 0.5f);
  EXPECT_FALSE(filter.MayTouch({0.2f, 0.2f}, FIRST)) << "a reset forgets every side";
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
  far->Init(PlayerType::Third, {}, 0.5f, FarPath(), 1, 0);
  Step();
  EXPECT_TRUE(d.IsDied());
  EXPECT_TRUE(far->IsDied());
}

}  // namespace
