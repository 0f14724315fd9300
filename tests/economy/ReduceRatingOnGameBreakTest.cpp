/*
 * Checks that a game stopped with Break lowers the "Rating" currency by the penalty held in
 * Economy, and that Win and Lose leave it alone. Start links the component to the gameStopped
 * event, so a test sets the rating, invokes the event and reads the amount back.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CountingPrefs.h"
#include "economy/ClampCurrencyDecorator.h"
#include "economy/CurrencyManager.h"
#include "economy/ReduceRatingOnGameBreak.h"
#include "engine/Scene.h"

using Quarnel::Currency::ClampCurrencyDecorator;
using Quarnel::Currency::Currency;
using Quarnel::Currency::CurrencyDecorator;
using Quarnel::Currency::CurrencyManager;

namespace {

std::vector<std::unique_ptr<Currency>> RatingFlooredAtZero() {
  std::vector<std::unique_ptr<CurrencyDecorator>> chain;
  // With the upper limit off only the lower one is at work, and its default is 0.
  chain.push_back(std::make_unique<ClampCurrencyDecorator>(ClampCurrencyDecorator::Settings{.UseUpLimit = false}));
  std::vector<std::unique_ptr<Currency>> list;
  list.push_back(std::make_unique<Currency>("Rating", 0, std::move(chain)));
  return list;
}

struct BreakFixture {
  // Runs after all the members below are built, so the component can use them from Start on.
  BreakFixture() { component.Start(); }
  Currency& Rating() { return *currencies.GetCurrency("Rating"); }
  CountingPrefs prefs;
  engine::Scene world;
  CurrencyManager currencies{world, prefs, RatingFlooredAtZero()};
  Economy economy;  // penalty 5
  engine::Event<StopType> gameStopped;
  // Declared last because it takes the three members above.
  ReduceRatingOnGameBreak component{currencies, economy, gameStopped};
};

}  // namespace

TEST(ReduceRatingOnGameBreak, ABreakSpendsThePenalty) {
  BreakFixture f;
  f.Rating().Set(20);
  f.gameStopped.Invoke(StopType::Break);
  EXPECT_EQ(f.Rating().Amount(), 15);
  f.gameStopped.Invoke(StopType::Break);
  EXPECT_EQ(f.Rating().Amount(), 10);
  // The lowered rating is written to prefs too.
  EXPECT_EQ(f.prefs.GetFloat("Currency_Rating"), 10);
}

TEST(ReduceRatingOnGameBreak, TheFullPenaltyIsAskedAndTheFloorComesFromTheRating) {
  BreakFixture f;
  f.Rating().Set(3);
  std::vector<float> spent;
  auto sub = f.Rating().Spent.Subscribe([&](float v) { spent.push_back(v); });
  f.gameStopped.Invoke(StopType::Break);
  EXPECT_EQ(f.Rating().Amount(), 0);
  // 5 is asked for but only 3 is there, and Spent reports the 3 that were really taken.
  EXPECT_EQ(spent, std::vector<float>{3});
}

TEST(ReduceRatingOnGameBreak, WinsAndLossesLeaveTheRating) {
  BreakFixture f;
  f.Rating().Set(20);
  f.gameStopped.Invoke(StopType::Win);
  f.gameStopped.Invoke(StopType::Lose);
  EXPECT_EQ(f.Rating().Amount(), 20);
}

TEST(ReduceRatingOnGameBreak, ThePenaltyComesFromTheEconomy) {
  CountingPrefs prefs;
  engine::Scene world;
  CurrencyManager currencies{world, prefs, RatingFlooredAtZero()};
  // Set up by hand, since the fixture's economy has the default penalty of 5; here 50 - 12 = 38.
  Economy economy({.AddCurrencyAmount = 175, .RatingLoseAmount = 12});
  engine::Event<StopType> gameStopped;
  ReduceRatingOnGameBreak component{currencies, economy, gameStopped};
  component.Start();
  currencies.GetCurrency("Rating")->Set(50);
  gameStopped.Invoke(StopType::Break);
  EXPECT_EQ(currencies.GetCurrency("Rating")->Amount(), 38);
}
