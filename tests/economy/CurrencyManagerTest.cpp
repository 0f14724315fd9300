/*
 * Exercises how a CurrencyManager takes in currencies, loads their balances and finds them by id.
 * The constructor does the work: it registers the list in order and loads each accepted currency
 * from the store, passing over empty and repeated ids with a warning. A second manager for the
 * same world is refused and holds nothing; the place is free again once the first is destroyed.
 * Tests seed balances under "Currency_" plus the id, before the manager is built.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "CountingPrefs.h"
#include "economy/ClampCurrencyDecorator.h"
#include "economy/CurrencyManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace Quarnel::Currency;

namespace {

std::unique_ptr<Currency> MakeCurrency(const std::string& id, float defaultAmount = 0) {
  std::vector<std::unique_ptr<CurrencyDecorator>> chain;
  // Settings not named here keep their defaults, so the floor stays at 0 and balances run from 0
  // to 1000.
  chain.push_back(std::make_unique<ClampCurrencyDecorator>(ClampCurrencyDecorator::Settings{.UpLimit = 1000}));
  return std::make_unique<Currency>(id, defaultAmount, std::move(chain));
}

// The fold over the comma operator runs left to right, so the list keeps the argument order that
// the registration tests rely on.
template <typename... Ids>
std::vector<std::unique_ptr<Currency>> Currencies(Ids... ids) {
  std::vector<std::unique_ptr<Currency>> list;
  (list.push_back(MakeCurrency(ids)), ...);
  return list;
}

}  // namespace

TEST(CurrencyManager, RegistersAndLoadsInOrderAndFindsByExactId) {
  CountingPrefs prefs;
  engine::Scene world;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 30);
  prefs.MemoryPrefs::SetFloat("Currency_Rating", 4);
  CurrencyManager manager(world, prefs, Currencies("Soft", "Rating"));
  EXPECT_TRUE(manager.IsAccepted());
  auto all = manager.GetAvailableCurrencies();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Type(), "Soft");
  EXPECT_EQ(all[1]->Type(), "Rating");
  ASSERT_NE(manager.GetCurrency("Soft"), nullptr);
  EXPECT_EQ(manager.GetCurrency("Soft")->Amount(), 30);
  EXPECT_EQ(manager.GetCurrency("Rating")->Amount(), 4);
}

TEST(CurrencyManager, UnknownIdIsNoneWithAnError) {
  CountingPrefs prefs;
  engine::Scene world;
  CurrencyManager manager(world, prefs, Currencies("Soft"));
  // Opened after the manager is built, so the single record expected below comes from the lookup.
  engine::LogCapture log;
  EXPECT_EQ(manager.GetCurrency("soft"), nullptr);  // ids are case-sensitive
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Records()[0].text, "[CurrencyManager] Currency of type 'soft' not found.");
}

TEST(CurrencyManager, ADuplicateIdIsPassedOverAndNotLoaded) {
  CountingPrefs prefs;
  engine::Scene world;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 30);
  auto list = Currencies("Soft", "Soft");
  // Taken before the list is moved away. The balance is read through it at the end, so the manager
  // must keep a passed-over currency alive; 0 instead of the stored 30 shows it was not loaded.
  Currency* second = list[1].get();
  engine::LogCapture log;
  CurrencyManager manager(world, prefs, std::move(list));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CurrencyManager] Multiply instances of 'Soft'. Just pass this one"));
  EXPECT_EQ(manager.GetAvailableCurrencies().size(), 1u);
  EXPECT_NE(manager.GetCurrency("Soft"), second);
  EXPECT_EQ(second->Amount(), 0);
}

TEST(CurrencyManager, AnEmptyIdIsNotRegistered) {
  CountingPrefs prefs;
  engine::Scene world;
  engine::LogCapture log;
  CurrencyManager manager(world, prefs, Currencies("", "Soft"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[CurrencyManager] Currency type is defined as Empty It's not allowed. Are you forget change it?"));
  EXPECT_EQ(manager.GetAvailableCurrencies().size(), 1u);
  // Drops the records from construction, so the error found next belongs to the lookup.
  log.Clear();
  EXPECT_EQ(manager.GetCurrency(""), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CurrencyManager] Currency of type '' not found."));
}

TEST(CurrencyManager, NoCurrenciesIsAnError) {
  CountingPrefs prefs;
  engine::Scene world;
  engine::LogCapture log;
  CurrencyManager manager(world, prefs, {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CurrencyManager] No one currency is defined"));
  EXPECT_TRUE(manager.GetAvailableCurrencies().empty());
}

TEST(CurrencyManager, OnlyOneManagerIsAcceptedAtATime) {
  CountingPrefs prefs;
  engine::Scene world;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 30);
  auto first = std::make_unique<CurrencyManager>(world, prefs, Currencies("Soft"));
  {
    engine::LogCapture log;
    CurrencyManager second(world, prefs, Currencies("Soft"));
    EXPECT_FALSE(second.IsAccepted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CurrencyManager] Instance already exist! This one will be destroyed"));
    EXPECT_TRUE(second.GetAvailableCurrencies().empty());
  }
  EXPECT_TRUE(first->IsAccepted());
  // Destroying the accepted manager frees the world, and the next one loads the stored 30 again.
  first.reset();
  CurrencyManager next(world, prefs, Currencies("Soft"));
  EXPECT_TRUE(next.IsAccepted());
  EXPECT_EQ(next.GetCurrency("Soft")->Amount(), 30);
}

TEST(CurrencyManager, EachWorldAcceptsItsOwnManager) {
  CountingPrefs prefs;
  prefs.MemoryPrefs::SetFloat("Currency_Soft", 30);
  engine::Scene first, second;
  engine::LogCapture log;
  CurrencyManager a(first, prefs, Currencies("Soft"));
  CurrencyManager b(second, prefs, Currencies("Soft"));
  EXPECT_TRUE(a.IsAccepted());
  EXPECT_TRUE(b.IsAccepted());
  EXPECT_EQ(log.Records().size(), 0u);
  // Both managers have already loaded 30 from the shared store, so this changes b's object while a
  // keeps its own amount.
  b.GetCurrency("Soft")->Spend(10);
  EXPECT_EQ(b.GetCurrency("Soft")->Amount(), 20);
  EXPECT_EQ(a.GetCurrency("Soft")->Amount(), 30) << "each world has its own balance object";
}
