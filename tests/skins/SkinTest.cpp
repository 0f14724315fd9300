/*
 * Checks how a skin keeps its availability and lock in a preference store and reads them back.
 * Most tests start from a plain definition and clone it into a working copy bound to an in-memory
 * store. They then either change the copy and compare the raw stored entry, or seed the store
 * first and look at what the copy loaded. A second copy made over the same store plays the part of
 * a restarted game, so the store is the only state passed between the two.
 */
#include <gtest/gtest.h>

#include "TestCatalog.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"

using testcatalog::Def;

namespace {

// A working copy bound to a store, as the catalogue makes it.
std::unique_ptr<Quarnel::SkinSystem::Skin> Copy(const Quarnel::SkinSystem::Skin& definition, engine::Prefs& prefs) {
  // The store has to be bound before the two loads, because they take the saved state from it.
  auto copy = definition.Clone();
  copy->BindStore(prefs);
  copy->LoadInfo();
  copy->LoadExtraInfo();
  return copy;
}

// The id gives the keys used below: "Skin_hut" for the availability text and "Skin__locked_hut"
// for the lock number. By default the asset is unavailable and unlocked and follows the store.
BuildingSkin Hut(bool available = false, bool ignorePrefs = false, bool locked = false) {
  return BuildingSkin(Def("hut", {"building"}, available, ignorePrefs), 900, locked, "building/hut");
}

}  // namespace

TEST(Skin, SavesItsStateAsOneEntry) {
  engine::MemoryPrefs prefs;
  auto hut = Copy(Hut(), prefs);
  hut->SetAvailable(true);
  EXPECT_EQ(prefs.GetString("Skin_hut"), "IsAvailable#True|");
  // The second save replaces the first entry instead of adding another one after it.
  hut->SetAvailable(false);
  EXPECT_EQ(prefs.GetString("Skin_hut"), "IsAvailable#False|");
}

TEST(Skin, IdPrettyNamesTheKind) {
  EXPECT_EQ(Hut().IdPretty(), "hut_Building");
  // The groups are empty here, so the suffix must come from the skin's class and not from its
  // group list.
  EXPECT_EQ(FighterSkin(Def("star", {}), 0, false, "fighter/star").IdPretty(), "star_Fighter");
  EXPECT_EQ(ColorSkin(Def("red", {}), 0, false, {}).IdPretty(), "red_Color");
}

TEST(Skin, ACopyLeavesItsDefinitionUntouched) {
  engine::MemoryPrefs prefs;
  BuildingSkin definition = Hut();
  auto copy = Copy(definition, prefs);
  // Only the clone may change. The casts below rely on Clone keeping the concrete type, and they
  // show that the cost and look come along with it.
  copy->SetAvailable(true);
  EXPECT_FALSE(definition.IsAvailable());
  EXPECT_EQ(static_cast<BuildingSkin&>(*copy).SpawnerLevel0Skin(), "building/hut");
  EXPECT_EQ(static_cast<BuildingSkin&>(*copy).Cost(), 900);
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters and digits.
struct StoredCase {
  const char* name;
  const char* stored;
  bool assetAvailable;
  bool expected;
  bool warns;
};

class StoredState : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredState, IsReadOrLeftToTheAsset) {
  const auto& c = GetParam();
  engine::MemoryPrefs prefs;
  prefs.SetString("Skin_hut", c.stored);
  // The capture has to exist before the copy is made, since the warnings come while loading.
  engine::LogCapture log;
  auto hut = Copy(Hut(c.assetAvailable), prefs);
  EXPECT_EQ(hut->IsAvailable(), c.expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns);
  EXPECT_EQ(prefs.GetString("Skin_hut"), c.stored);  // reading never rewrites
}

// Entries are split at '|' and each one at '#'. " TRUE " counts as true because spaces and case
// are ignored. In "junk|IsAvailable#True|" the first entry only causes a warning and the second
// still applies, while "IsAvailable#maybe|" warns and leaves the asset's own value.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredState,
    testing::Values(StoredCase{"True", "IsAvailable#True|", false, true, false},
                    StoredCase{"False", "IsAvailable#False|", true, false, false},
                    StoredCase{"LowerCase", "IsAvailable#true|", false, true, false},
                    StoredCase{"Spaced", "IsAvailable# TRUE |", false, true, false},
                    StoredCase{"NoTrailingSeparator", "IsAvailable#True", false, true, false},
                    StoredCase{"WithOtherEntries", "Shine#3|IsAvailable#True|", false, true, false},
                    StoredCase{"Empty", "", true, true, false},
                    StoredCase{"NotABoolean", "IsAvailable#maybe|", true, true, true},
                    StoredCase{"Garbage", "garbage", false, false, true},
                    StoredCase{"TooManyParts", "IsAvailable#True#x|", false, false, true},
                    StoredCase{"GarbageBesideAGoodEntry", "junk|IsAvailable#True|", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Skin, AStoredValueOfAnotherTypeIsIgnoredWithAWarning) {
  engine::MemoryPrefs prefs;
  prefs.SetInt("Skin_hut", 1);
  engine::LogCapture log;
  auto hut = Copy(Hut(true), prefs);
  EXPECT_TRUE(hut->IsAvailable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Skin] Skin 'hut': Stored state under 'Skin_hut' is not a string"));
}

TEST(Skin, IgnoringThePrefsRestoresTheAssetAfterEveryRestartButStillWrites) {
  engine::MemoryPrefs prefs;
  auto first = Copy(Hut(false, true), prefs);
  first->SetAvailable(true);
  EXPECT_EQ(prefs.GetString("Skin_hut"), "IsAvailable#True|");
  // The store now says True, yet the new copy starts from the asset's false.
  auto restarted = Copy(Hut(false, true), prefs);
  EXPECT_FALSE(restarted->IsAvailable());
}

TEST(TarvoSkin, ANeverStoredLockedFlagLoadsUnlockedWhateverTheAsset) {
  engine::MemoryPrefs prefs;
  // With no lock key stored, the asset's true is not used as the fallback.
  auto hut = Copy(Hut(true, false, /*locked=*/true), prefs);
  EXPECT_FALSE(static_cast<TarvoSkin&>(*hut).IsLocked());
}

TEST(TarvoSkin, TheLockedFlagRoundTrips) {
  engine::MemoryPrefs prefs;
  auto hut = Copy(Hut(), prefs);
  static_cast<TarvoSkin&>(*hut).SetLocked(true);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(prefs.GetInt("Skin__locked_hut", -1), 1);
  EXPECT_TRUE(static_cast<TarvoSkin&>(*Copy(Hut(), prefs)).IsLocked());
  static_cast<TarvoSkin&>(*hut).SetLocked(false);
  EXPECT_EQ(prefs.GetInt("Skin__locked_hut", -1), 0);
  EXPECT_FALSE(static_cast<TarvoSkin&>(*Copy(Hut(), prefs)).IsLocked());
}

TEST(TarvoSkin, OnlyOneCountsAsLocked) {
  engine::MemoryPrefs prefs;
  // Being non-zero is not enough: 7 loads as unlocked.
  prefs.SetInt("Skin__locked_hut", 7);
  EXPECT_FALSE(static_cast<TarvoSkin&>(*Copy(Hut(), prefs)).IsLocked());
}

TEST(TarvoSkin, IgnoringThePrefsKeepsTheAssetsLockButStillWrites) {
  engine::MemoryPrefs prefs;
  auto hut = Copy(Hut(false, true, /*locked=*/true), prefs);
  EXPECT_TRUE(static_cast<TarvoSkin&>(*hut).IsLocked());
  static_cast<TarvoSkin&>(*hut).SetLocked(false);
  EXPECT_EQ(prefs.GetInt("Skin__locked_hut", -1), 0);
  // The stored 0 is passed over and the asset's lock comes back.
  EXPECT_TRUE(static_cast<TarvoSkin&>(*Copy(Hut(false, true, true), prefs)).IsLocked());
}
