#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestCatalog.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "extensions/PrefsExtensions.h"
#include "skins/SkinSystem.h"

using Quarnel::Extensions::PrefsExtensions;
using Quarnel::SkinSystem::Availability;
using Quarnel::SkinSystem::Filter;
using Quarnel::SkinSystem::Skin;
using Quarnel::SkinSystem::SkinSystem;

namespace {

std::vector<std::string> Ids(const std::vector<Skin*>& skins) {
  std::vector<std::string> ids;
  for (auto* s : skins) ids.push_back(s->Id());
  return ids;
}

class SkinSystemTest : public testing::Test {
 protected:
  std::unique_ptr<SkinSystem> Launch() { return std::make_unique<SkinSystem>(prefs, definitions, testcatalog::Defaults()); }
  std::vector<std::string> StoredSelection() const { return PrefsExtensions::GetStringArray(prefs, "current_skin"); }

  engine::MemoryPrefs prefs;
  std::vector<std::unique_ptr<Skin>> definitions = testcatalog::Skins();
};

}  // namespace

TEST_F(SkinSystemTest, AFreshInstallOwnsTheAvailableAssetsAndUsesTheDefaults) {
  auto skins = Launch();
  EXPECT_EQ(Ids(skins->GetSkins()), (std::vector<std::string>{"keep", "hut", "round", "star", "blue", "red", "green"}));
  EXPECT_EQ(Ids(skins->GetSkins({Availability::Available, {}})), (std::vector<std::string>{"keep", "round", "blue", "green"}));
  EXPECT_EQ(Ids(skins->Current()), (std::vector<std::string>{"keep", "round", "blue"}));
  EXPECT_EQ(Ids(skins->GetDefaultSkins()), (std::vector<std::string>{"keep", "round", "blue"}));
  EXPECT_EQ(StoredSelection(), (std::vector<std::string>{"keep", "round", "blue"}));
  EXPECT_TRUE(skins->IsNewContentAvailable());
}

TEST_F(SkinSystemTest, TheSelectionAndOwnershipSurviveARestart) {
  {
    auto skins = Launch();
    skins->GetSkinById("star")->SetAvailable(true);
    skins->SelectSkin(*skins->GetSkinById("green"));
    skins->SelectSkin(*skins->GetSkinById("hut"));
    skins->SelectSkin(*skins->GetSkinById("star"));
  }
  auto restarted = Launch();
  EXPECT_EQ(Ids(restarted->Current()), (std::vector<std::string>{"hut", "star", "green"}));
  EXPECT_TRUE(restarted->GetSkinById("star")->IsAvailable());
  EXPECT_FALSE(restarted->GetSkinById("hut")->IsAvailable());  // selected, never granted
  EXPECT_TRUE(restarted->IsSelected(*restarted->GetSkinById("green")));
}

// Records every selection written, so a start that writes a partial one shows.
class SelectionLog : public engine::MemoryPrefs {
 public:
  bool SetString(const std::string& key, const std::string& value) override {
    if (key == "current_skin") written.push_back(value);
    return MemoryPrefs::SetString(key, value);
  }
  std::vector<std::string> written;
};

// A crash between the writes of a start must not leave one kind stored, which would
// read back as no selection at all.
TEST(SkinSystemStore, AStartWritesTheWholeSelectionOnceAndEachSelectionOnce) {
  SelectionLog prefs;
  auto definitions = testcatalog::Skins();
  {
    SkinSystem fresh(prefs, definitions, testcatalog::Defaults());
    ASSERT_EQ(prefs.written.size(), 1u) << "the defaults";
    fresh.SelectSkin(*fresh.GetSkinById("red"));
    EXPECT_EQ(prefs.written.size(), 2u);
  }
  prefs.written.clear();
  SkinSystem restarted(prefs, definitions, testcatalog::Defaults());
  ASSERT_EQ(prefs.written.size(), 1u) << "the stored selection";
  EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "current_skin"), (std::vector<std::string>{"keep", "round", "red"}));
  EXPECT_EQ(Ids(restarted.Current()), (std::vector<std::string>{"keep", "round", "red"}));
}

TEST_F(SkinSystemTest, SelectingKeepsTheOrderOfKindsAndRaisesSkinSelected) {
  auto skins = Launch();
  std::vector<std::string> selected;
  auto sub = skins->SkinSelected.Subscribe([&](Skin& s) { selected.push_back(s.Id()); });
  skins->SelectSkin(*skins->GetSkinById("red"));
  EXPECT_EQ(selected, std::vector<std::string>{"red"});
  EXPECT_EQ(Ids(skins->Current()), (std::vector<std::string>{"keep", "round", "red"}));
  EXPECT_EQ(StoredSelection(), (std::vector<std::string>{"keep", "round", "red"}));
  EXPECT_TRUE(skins->IsSelected(*skins->GetSkinById("red")));
  EXPECT_FALSE(skins->IsSelected(*skins->GetSkinById("blue")));
}

TEST_F(SkinSystemTest, IsSelectedIsAboutTheSameObject) {
  auto skins = Launch();
  EXPECT_FALSE(skins->IsSelected(*definitions[0]));  // the definition of "keep", not its copy
  EXPECT_TRUE(skins->IsSelected(*skins->GetSkinById("keep")));
}

TEST_F(SkinSystemTest, ASkinFromElsewhereIsNotSelected) {
  auto skins = Launch();
  engine::LogCapture log;
  skins->SelectSkin(*definitions[5]);  // "red", but not this catalogue's copy
  EXPECT_EQ(Ids(skins->Current()), (std::vector<std::string>{"keep", "round", "blue"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SkinSystem] Skin 'red' is not a copy of this catalogue"));
}

TEST_F(SkinSystemTest, AStoredSkinThatNoLongerExistsSelectsAllDefaults) {
  prefs.SetString("Skin_star", "IsAvailable#True|");
  PrefsExtensions::SetStringArray(prefs, "current_skin", {"hut", "star", "purple"});
  engine::LogCapture log;
  auto skins = Launch();
  EXPECT_EQ(Ids(skins->Current()), (std::vector<std::string>{"keep", "round", "blue"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stored current skin 'purple' is not in the catalogue"));
  EXPECT_TRUE(skins->GetSkinById("star")->IsAvailable());  // nothing else lost
  EXPECT_EQ(prefs.GetString("Skin_star"), "IsAvailable#True|");
}

struct SelectionCase {
  const char* name;
  std::vector<std::string> stored;
};

class StoredSelectionMismatch : public testing::TestWithParam<SelectionCase> {};

TEST_P(StoredSelectionMismatch, FallsBackToTheDefaults) {
  engine::MemoryPrefs prefs;
  PrefsExtensions::SetStringArray(prefs, "current_skin", GetParam().stored);
  auto definitions = testcatalog::Skins();
  SkinSystem skins(prefs, definitions, testcatalog::Defaults());
  EXPECT_EQ(Ids(skins.Current()), (std::vector<std::string>{"keep", "round", "blue"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSelectionMismatch,
                         testing::Values(SelectionCase{"Empty", {}}, SelectionCase{"Shorter", {"hut", "star"}},
                                         SelectionCase{"Longer", {"hut", "star", "red", "green"}},
                                         SelectionCase{"EmptyId", {"hut", "", "red"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkinSystemStore, ADamagedSelectionFallsBackToTheDefaults) {
  for (const char* text : {"garbage", "AwIB|a", "Aw==|", "BAIB|abc"}) {
    engine::MemoryPrefs prefs;
    prefs.SetString("current_skin", text);
    prefs.SetString("Skin_hut", "IsAvailable#True|");
    engine::LogCapture log;
    auto definitions = testcatalog::Skins();
    SkinSystem skins(prefs, definitions, testcatalog::Defaults());
    EXPECT_EQ(Ids(skins.Current()), (std::vector<std::string>{"keep", "round", "blue"})) << text;
    EXPECT_TRUE(skins.GetSkinById("hut")->IsAvailable()) << text;
  }
}

TEST(SkinSystemStore, ASelectionStoredInAnotherOrderOfKindsIsKept) {
  engine::MemoryPrefs prefs;
  PrefsExtensions::SetStringArray(prefs, "current_skin", {"red", "hut", "star"});
  auto definitions = testcatalog::Skins();
  SkinSystem skins(prefs, definitions, testcatalog::Defaults());
  EXPECT_EQ(Ids(skins.Current()), (std::vector<std::string>{"red", "hut", "star"}));
}

TEST_F(SkinSystemTest, FiltersCombineOwnershipAndEveryRequestedGroup) {
  auto skins = Launch();
  EXPECT_EQ(Ids(skins->GetSkins({Availability::NotAvailable, {"store", "fillbox"}})),
            (std::vector<std::string>{"hut", "red"}));
  EXPECT_EQ(Ids(skins->GetSkins({Availability::NotAvailable, {"store"}})),
            (std::vector<std::string>{"hut", "star", "red"}));
  EXPECT_EQ(Ids(skins->GetSkins({Availability::Available, {"color"}})), (std::vector<std::string>{"blue", "green"}));
  EXPECT_EQ(Ids(skins->GetSkins({Availability::NoMatter, {"color"}})),
            (std::vector<std::string>{"blue", "red", "green"}));
  EXPECT_TRUE(skins->GetSkins({Availability::NoMatter, {"Color"}}).empty());  // exact text
  skins->GetSkinById("red")->SetAvailable(true);
  EXPECT_EQ(Ids(skins->GetSkins({Availability::NotAvailable, {"store", "fillbox"}})), std::vector<std::string>{"hut"});
}

TEST_F(SkinSystemTest, NewContentRunsOutWhenEverySkinIsOwned) {
  auto skins = Launch();
  for (auto* skin : skins->GetSkins({Availability::NotAvailable, {}})) skin->SetAvailable(true);
  EXPECT_FALSE(skins->IsNewContentAvailable());
}

TEST_F(SkinSystemTest, AnUnknownIdIsNoneWithAnError) {
  auto skins = Launch();
  engine::LogCapture log;
  EXPECT_EQ(skins->GetSkinById("purple"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SkinSystem] Skin 'purple' is not in the catalogue"));
}

TEST_F(SkinSystemTest, LockedFlagsAreRestoredForGameSkins) {
  static_cast<TarvoSkin&>(*Launch()->GetSkinById("red")).SetLocked(true);
  auto restarted = Launch();
  EXPECT_TRUE(static_cast<TarvoSkin&>(*restarted->GetSkinById("red")).IsLocked());
  EXPECT_FALSE(static_cast<TarvoSkin&>(*restarted->GetSkinById("blue")).IsLocked());
}

TEST(SkinSystemDefinitions, ADuplicateIdKeepsTheFirst) {
  engine::MemoryPrefs prefs;
  auto definitions = testcatalog::Skins();
  definitions.push_back(std::make_unique<BuildingSkin>(testcatalog::Def("hut", {"building"}, true), 1, false, "x"));
  engine::LogCapture log;
  SkinSystem skins(prefs, definitions, testcatalog::Defaults());
  EXPECT_EQ(skins.GetSkins().size(), 7u);
  EXPECT_FALSE(skins.GetSkinById("hut")->IsAvailable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skin 'hut' is defined twice"));
}
