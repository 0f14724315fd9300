/*
 * Pins down how a Currency changes its balance. Earn, Spend and Set propose an amount, which
 * passes through the decorators in chain order. A real change raises Spent or Earned with the size
 * of the move, then Updated with old minus new, and then writes the balance to the store; a
 * refused change, or one that moves nothing, does none of this. Load brings in the stored or
 * default amount along the same path, so the tests call it before changing a balance.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CountingPrefs.h"
#include "economy/ClampCurrencyDecorator.h"
#include "economy/Currency.h"
#include "economy/IntegerCurrencyDecorator.h"
#include "engine/Log.h"

using namespace Quarnel::Currency;

namespace {

using Decorators = std::vector<std::unique_ptr<CurrencyDecorator>>;

// Null arguments are skipped, so Chain() gives an empty chain; a runs before b.
Decorators Chain(std::unique_ptr<CurrencyDecorator> a = nullptr, std::unique_ptr<CurrencyDecorator> b = nullptr) {
  Decorators chain;
  if (a) chain.push_back(std::move(a));
  if (b) chain.push_back(std::move(b));
  return chain;
}

std::unique_ptr<CurrencyDecorator> Clamp(ClampCurrencyDecorator::Settings s = {}) {
  return std::make_unique<ClampCurrencyDecorator>(s);
}
std::unique_ptr<CurrencyDecorator> Integer(RoundMode mode) { return std::make_unique<IntegerCurrencyDecorator>(mode); }

// Records every event a currency raises, in order.
struct EventLog {
  // The handlers capture this, so an EventLog must stay where it was built. Create it before Load
  // if the events of loading matter, and after it if they would disturb the counts.
  explicit EventLog(Currency& c)
      : spent(c.Spent.Subscribe([this](float v) { Spent.push_back(v); })),
        earned(c.Earned.Subscribe([this](float v) { Earned.push_back(v); })),
        updated(c.Updated.Subscribe([this](float v) { Updated.push_back(v); })) {}
  size_t Total() const { return Spent.size() + Earned.size() + Updated.size(); }
  // Declared ahead of the subscriptions, so the vectors exist before the handlers are attached and
  // outlive the subscriptions on destruction.
  std::vector<float> Spent, Earned, Updated;
  engine::Subscription spent, earned, updated;
};

class RefusingDecorator : public CurrencyDecorator {
 public:
  bool TrySet(float, float&) override { return false; }
};

// A loaded currency with the default clamp (0..100) at a starting balance.
struct ClampedCurrency {
  // prefs is declared first and so outlives currency. Loading a nonzero start already writes to
  // the store, which is why tests compare Writes with a count taken afterwards.
  explicit ClampedCurrency(float start) : currency("Soft", start, Chain(Clamp())) { currency.Load(prefs); }
  CountingPrefs prefs;
  Currency currency;
};

}  // namespace

TEST(Currency, SpendingMoreThanTheBalanceStopsAtTheFloorAndReportsTheRealMove) {
  // 30 - 50 gives -20, the clamp lifts it to 0, and the reported move is 30 rather than the 50
  // asked for.
  ClampedCurrency c(30);
  EventLog events(c.currency);
  c.currency.Spend(50);
  EXPECT_EQ(c.currency.Amount(), 0);
  EXPECT_EQ(events.Spent, std::vector<float>{30});
  EXPECT_EQ(events.Updated, std::vector<float>{30});
  EXPECT_EQ(c.prefs.GetFloat("Currency_Soft", -1), 0);
}

TEST(Currency, EarningAtTheCeilingRaisesAndWritesNothing) {
  ClampedCurrency c(90);
  EventLog events(c.currency);
  // 90 + 25 = 115 is cut to 100, a move of 10. The later Earn(1) proposes 101, gets 100 back and
  // counts as no change, so the event total stays at 2.
  c.currency.Earn(25);
  EXPECT_EQ(c.currency.Amount(), 100);
  EXPECT_EQ(events.Earned, std::vector<float>{10});
  int writes = c.prefs.Writes;
  c.currency.Earn(1);
  EXPECT_EQ(c.currency.Amount(), 100);
  EXPECT_EQ(events.Total(), 2u);
  EXPECT_EQ(c.prefs.Writes, writes);
}

TEST(Currency, NoChangeRaisesAndWritesNothing) {
  ClampedCurrency c(10);
  EventLog events(c.currency);
  int writes = c.prefs.Writes;
  c.currency.Earn(0);
  c.currency.Spend(0);
  c.currency.Set(c.currency.Amount());
  // This is the next float above 10, so a plain equality test would take it for a change and write
  // it.
  c.currency.Set(10.000001f);  // within the float tolerance
  EXPECT_EQ(events.Total(), 0u);
  EXPECT_EQ(c.prefs.Writes, writes);
}

TEST(Currency, EventsCarryTheMoveAndUpdatedCarriesOldMinusNew) {
  ClampedCurrency c(10);
  EventLog events(c.currency);
  c.currency.Earn(5);
  EXPECT_EQ(events.Earned, std::vector<float>{5});
  // Updated runs against the balance: from 10 to 15 it carries 10 - 15 = -5.
  EXPECT_EQ(events.Updated, std::vector<float>{-5});
  c.currency.Spend(5);
  EXPECT_EQ(events.Spent, std::vector<float>{5});
  EXPECT_EQ(events.Updated, (std::vector<float>{-5, 5}));
  EXPECT_EQ(c.prefs.GetFloat("Currency_Soft", -1), 10);
}

TEST(Currency, UpdatedComesAfterSpentOrEarnedAndBeforeTheWrite) {
  CountingPrefs prefs;
  Currency currency("Soft", 0, Chain(Clamp()));
  currency.Load(prefs);
  std::vector<std::string> order;
  auto a = currency.Earned.Subscribe([&](float) { order.push_back("Earned"); });
  auto b = currency.Updated.Subscribe([&](float) {
    // Loading a default of 0 changes nothing and writes nothing, so the key first appears with the
    // write that follows Earn. Its absence here proves the order.
    order.push_back(prefs.HasKey("Currency_Soft") ? "Updated after write" : "Updated");
  });
  currency.Earn(3);
  EXPECT_EQ(order, (std::vector<std::string>{"Earned", "Updated"}));
  EXPECT_EQ(prefs.GetFloat("Currency_Soft"), 3);
}

TEST(Currency, NegativeEarnAndSpendAreRefusedWithAWarning) {
  ClampedCurrency c(10);
  EventLog events(c.currency);
  engine::LogCapture log;
  c.currency.Earn(-1);
  c.currency.Spend(-1);
  EXPECT_EQ(c.currency.Amount(), 10);
  EXPECT_EQ(events.Total(), 0u);
  ASSERT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Records()[0].text, "[Currency] Currency 'Soft' log warning: Trying to earn negative amount");
  EXPECT_EQ(log.Records()[1].text, "[Currency] Currency 'Soft' log warning: Trying to spend negative amount");
}

TEST(Currency, NonFiniteAmountsNeverReachTheBalanceOrTheStore) {
  CountingPrefs prefs;
  Currency currency("Rating", 7, Chain());  // no clamp: nothing else would stop them
  currency.Load(prefs);
  engine::LogCapture log;
  // Infinity, NaN and the overflowing sum are refused with one warning each, 3 in all. The largest
  // finite float is accepted, so it is the balance that the last Earn tries to double.
  currency.Earn(std::numeric_limits<float>::infinity());
  currency.Set(std::nanf(""));
  currency.Set(std::numeric_limits<float>::max());
  currency.Earn(std::numeric_limits<float>::max());  // overflows to infinity
  EXPECT_EQ(currency.Amount(), std::numeric_limits<float>::max());
  EXPECT_EQ(prefs.GetFloat("Currency_Rating"), std::numeric_limits<float>::max());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST(Currency, IsEnoughCoversTheExactBalance) {
  ClampedCurrency c(10);
  EXPECT_TRUE(c.currency.IsEnough(10));
  EXPECT_TRUE(c.currency.IsEnough(0));
  EXPECT_FALSE(c.currency.IsEnough(10.5f));
}

struct RoundCase {
  RoundMode mode;
  float input;
  float expected;
};

class IntegerRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(IntegerRounding, AfterAClampWithoutFloor) {
  auto [mode, input, expected] = GetParam();
  CountingPrefs prefs;
  Currency currency("Soft", 0, Chain(Clamp({.UseUpLimit = false, .UseDownLimit = false}), Integer(mode)));
  currency.Load(prefs);
  currency.Set(input);
  EXPECT_EQ(currency.Amount(), expected);
}

// Round takes halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Cut drops the fraction
// toward zero, so -2.7 gives -2, while ToLower takes -2.2 down to -3. Cut also keeps large amounts
// inside the int range: 5e9 becomes 2147483520, the largest float below 2^31. The last case casts
// 7 to a mode and expects the same result as Cut.
INSTANTIATE_TEST_SUITE_P(
    Modes, IntegerRounding,
    testing::Values(RoundCase{RoundMode::Round, 2.5f, 2}, RoundCase{RoundMode::Round, 3.5f, 4},
                    RoundCase{RoundMode::Round, -2.5f, -2}, RoundCase{RoundMode::Round, -3.5f, -4},
                    RoundCase{RoundMode::Round, 2.4f, 2}, RoundCase{RoundMode::Round, 2.6f, 3},
                    RoundCase{RoundMode::Round, -2.6f, -3}, RoundCase{RoundMode::Cut, -2.7f, -2},
                    RoundCase{RoundMode::Cut, 2.7f, 2}, RoundCase{RoundMode::Cut, 5e9f, 2147483520.f},
                    RoundCase{RoundMode::ToLower, -2.2f, -3}, RoundCase{RoundMode::ToLower, 2.9f, 2},
                    RoundCase{RoundMode::ToUpper, 2.2f, 3}, RoundCase{RoundMode::ToUpper, -2.7f, -2},
                    RoundCase{static_cast<RoundMode>(7), -2.7f, -2}));

TEST(Currency, EachDecoratorReceivesThePreviousOnesOutput) {
  CountingPrefs prefs;
  Currency ceilThenClamp("A", 0, Chain(Integer(RoundMode::ToUpper), Clamp({.UpLimit = 2.5f})));
  Currency clampThenCeil("B", 0, Chain(Clamp({.UpLimit = 2.5f}), Integer(RoundMode::ToUpper)));
  ceilThenClamp.Load(prefs);
  clampThenCeil.Load(prefs);
  // 2.2 is raised to 3 and then clamped to 2.5; 2.7 is clamped to 2.5 and then raised to 3. A
  // limit can be overshot when rounding follows the clamp.
  ceilThenClamp.Set(2.2f);
  clampThenCeil.Set(2.7f);
  EXPECT_EQ(ceilThenClamp.Amount(), 2.5f);
  EXPECT_EQ(clampThenCeil.Amount(), 3);
}

TEST(Currency, ClampWithCrossedLimitsSettlesOnTheFloor) {
  CountingPrefs prefs;
  // The upper limit is applied first and the floor last: 7 becomes 5, then 10. The other order
  // would end at 5.
  Currency currency("Soft", 0, Chain(Clamp({.UpLimit = 5, .DownLimit = 10})));
  currency.Load(prefs);
  currency.Set(7);
  EXPECT_EQ(currency.Amount(), 10);
}

TEST(Currency, ARefusingDecoratorCancelsTheWholeChange) {
  CountingPrefs prefs;
  Currency currency("Soft", 0, Chain(Clamp(), std::make_unique<RefusingDecorator>()));
  EventLog events(currency);
  currency.Load(prefs);
  currency.Earn(5);
  EXPECT_EQ(currency.Amount(), 0);
  EXPECT_EQ(events.Total(), 0u);
  EXPECT_EQ(prefs.Writes, 0);
}

TEST(Currency, LoadingAStoredAmountAnnouncesItAndWritesItBack) {
  CountingPrefs prefs;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 42);
  Currency currency("Soft", 0, Chain(Clamp()));
  // Subscribed before Load, because loading counts as a change from 0: Earned gets 42 and Updated
  // 0 - 42 = -42. Seeding bypassed the counter, so the one write is the load's own.
  EventLog events(currency);
  EXPECT_EQ(currency.Amount(), 0);  // nothing before loading
  currency.Load(prefs);
  EXPECT_EQ(currency.Amount(), 42);
  EXPECT_EQ(events.Earned, std::vector<float>{42});
  EXPECT_EQ(events.Updated, std::vector<float>{-42});
  EXPECT_EQ(prefs.Writes, 1);
}

TEST(Currency, LoadingZeroOrANegativeStoredAmount) {
  CountingPrefs zeroPrefs;
  Currency zero("Soft", 0, Chain());
  EventLog zeroEvents(zero);
  zero.Load(zeroPrefs);
  EXPECT_EQ(zeroEvents.Total(), 0u);
  EXPECT_EQ(zeroPrefs.Writes, 0);

  CountingPrefs negativePrefs;
  negativePrefs.MemoryPrefs::SetFloat("Currency_Rating", -4);
  // With no clamp the stored -4 is kept. Going from 0 to -4 counts as spending 4, and Updated
  // carries 0 - (-4) = 4.
  Currency negative("Rating", 0, Chain());
  EventLog negativeEvents(negative);
  negative.Load(negativePrefs);
  EXPECT_EQ(negativeEvents.Spent, std::vector<float>{4});
  EXPECT_EQ(negativeEvents.Updated, std::vector<float>{4});
}

TEST(Currency, AbsentKeyGivesTheDefaultThroughTheDecorators) {
  CountingPrefs prefs;
  Currency currency("Soft", 250, Chain(Clamp()));
  currency.Load(prefs);
  EXPECT_EQ(currency.Amount(), 100);
  EXPECT_EQ(prefs.GetFloat("Currency_Soft"), 100);
}

TEST(Currency, WithStoringOffItStartsAtTheDefaultAndNeverWritesItsKey) {
  CountingPrefs prefs;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 77);
  // The second pass acts as a new launch and starts from 20 again, not from the 50 reached before.
  // The stored 77 is neither used nor replaced.
  for (int launch = 0; launch < 2; ++launch) {
    Currency currency("Soft", 20, Chain(Clamp()), /*isEnablePrefsStore=*/false);
    currency.Load(prefs);
    EXPECT_EQ(currency.Amount(), 20);
    currency.Earn(30);
    EXPECT_EQ(currency.Amount(), 50);
  }
  EXPECT_EQ(prefs.Writes, 0);
  EXPECT_EQ(prefs.GetFloat("Currency_Soft"), 77);
}

struct BadStoredCase {
  const char* name;
  engine::PrefValue stored;
  float expected;
  bool warns;
};

class BadStoredAmount : public testing::TestWithParam<BadStoredCase> {};

TEST_P(BadStoredAmount, FallsBackToTheDefaultOrReadsTheNumber) {
  const auto& c = GetParam();
  CountingPrefs prefs;
  if (auto* s = std::get_if<std::string>(&c.stored)) prefs.MemoryPrefs::SetString("Currency_Soft", *s);
  if (auto* i = std::get_if<int>(&c.stored)) prefs.MemoryPrefs::SetInt("Currency_Soft", *i);
  if (auto* f = std::get_if<float>(&c.stored)) prefs.MemoryPrefs::SetFloat("Currency_Soft", *f);
  engine::LogCapture log;
  Currency currency("Soft", 5, Chain(Clamp()));
  currency.Load(prefs);
  EXPECT_EQ(currency.Amount(), c.expected);
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Stored amount under 'Currency_Soft' is not a number"), c.warns);
  // The store is checked too: an unusable value is replaced by the default 5, so the next load
  // finds a number.
  EXPECT_EQ(prefs.GetFloat("Currency_Soft", -1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BadStoredAmount,
                         testing::Values(BadStoredCase{"text", std::string("lots"), 5, true},
                                         BadStoredCase{"nan", std::nanf(""), 5, true},
                                         BadStoredCase{"infinity", std::numeric_limits<float>::infinity(), 5, true},
                                         BadStoredCase{"int", 12, 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Currency, ToStringIsTheShortestInvariantText) {
  CountingPrefs prefs;
  // Without decorators, fractions and negatives reach the text unchanged. 0.1f must print as 0.1,
  // not as the longer decimal expansion of the float.
  Currency currency("Rating", 0, Chain());
  currency.Load(prefs);
  EXPECT_EQ(currency.ToString(), "0");
  currency.Set(2.5f);
  EXPECT_EQ(currency.ToString(), "2.5");
  currency.Set(100);
  EXPECT_EQ(currency.ToString(), "100");
  currency.Set(0.1f);
  EXPECT_EQ(currency.ToString(), "0.1");
  currency.Set(-3);
  EXPECT_EQ(currency.ToString(), "-3");
  currency.Set(1e20f);
  EXPECT_EQ(currency.ToString(), "1E+20");
}
