/*
 * Covers the reward box from filling to payout. A Fillbox gains a share of progress with each win;
 * a RewardRule draws a rule from its bundles by weight, RewardExtractor turns the rules into skins
 * that match their filters, and RewardRuleLoader reads such a rule from JSON. Draws use fixed
 * seeds, and ownership changes made during a test decide what the next draw can yield.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestCatalog.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "skins/Fillbox.h"
#include "skins/RewardExtractor.h"
#include "skins/RewardRuleLoader.h"
#include "skins/SkinSystem.h"

using Quarnel::SkinSystem::Availability;
using Quarnel::SkinSystem::Bundle;
using Quarnel::SkinSystem::RewardExtractor;
using Quarnel::SkinSystem::RewardRule;
using Quarnel::SkinSystem::Rule;
using Quarnel::SkinSystem::RuleType;
using Quarnel::SkinSystem::SkinReward;
using Quarnel::SkinSystem::SkinSystem;

namespace {

// A box alone in a scene, with a counter of its progress events. The callback captures this, so a
// BoxScene must stay where it was built. The subscription starts after the box has woken, which
// leaves events raised during waking out of the count, and as the last member it ends before the
// box is destroyed.
struct BoxScene {
  BoxScene() {
    container.Bind<engine::Prefs>(prefs);
    auto object = std::make_unique<engine::GameObject>("Box");
    box = &object->AddComponent<Fillbox>();
    scene.Adopt(std::move(object), nullptr, &container);
    updates = box->ProgressUpdated.Subscribe([this] { ++updated; });
  }
  engine::MemoryPrefs prefs;
  engine::Container container;
  engine::Scene scene;
  Fillbox* box = nullptr;
  int updated = 0;
  engine::Subscription updates;
};

Rule SkinRule(Availability availability, std::vector<std::string> groups) {
  Rule rule;
  rule.Type = RuleType::Skin;
  rule.Filter.Availability = availability;
  rule.Filter.Groups = std::move(groups);
  return rule;
}

// The cast is unchecked, so this may be used only on lists that hold nothing but SkinReward
// objects.
std::vector<std::string> Ids(const std::vector<std::unique_ptr<Quarnel::SkinSystem::Reward>>& rewards) {
  std::vector<std::string> ids;
  for (const auto& r : rewards) ids.push_back(static_cast<SkinReward&>(*r).GetSkin().Id());
  return ids;
}

}  // namespace

TEST(Fillbox, FillsOneStepPerWinAndIsFullAtExactlyOne) {
  struct Case {
    int steps;
    std::vector<int> pretty;  // after each step
  };
  // With three steps the share is a third, shown as 33, 67 and 100; the last sum must still reach
  // exactly 1 for the box to count as full.
  for (const Case& c : {Case{5, {20, 40, 60, 80, 100}}, Case{3, {33, 67, 100}}, Case{1, {100}}}) {
    BoxScene s;
    s.box->OverrideFillTimesTarget(c.steps);
    for (size_t i = 0; i < c.pretty.size(); ++i) {
      EXPECT_FALSE(s.box->IsFull()) << c.steps << " steps, step " << i;
      s.box->UpdateProgress();
      EXPECT_EQ(s.box->ProgressPretty(), c.pretty[i]) << c.steps << " steps, step " << i;
    }
    EXPECT_TRUE(s.box->IsFull()) << c.steps;
    EXPECT_EQ(s.prefs.GetFloat(Fillbox::FILLBOX_PREFS), 1.f);
    s.box->UpdateProgress();  // a full box stays full
    EXPECT_EQ(s.box->Progress(), 1.f);
  }
}

// The share 1/12 has no exact float value, and twelve additions end slightly below 1. The
// displayed figure rounds to 100 while IsFull looks at the unrounded progress, so the two disagree
// for one step.
TEST(Fillbox, TwelveSingleStepsFallJustShortSoAThirteenthFillsIt) {
  BoxScene s;
  s.box->OverrideFillTimesTarget(12);
  for (int i = 0; i < 12; ++i) s.box->UpdateProgress();
  EXPECT_FALSE(s.box->IsFull());
  EXPECT_EQ(s.box->ProgressPretty(), 100);
  s.box->UpdateProgress();
  EXPECT_TRUE(s.box->IsFull());
}

TEST(Fillbox, ANewTargetKeepsTheProgressAndRaisesItsEvent) {
  BoxScene s;
  int changed = 0;
  // The subscription is kept in a variable so that it lasts until the end of the test.
  auto sub = s.box->TargetProgressChanged.Subscribe([&] { ++changed; });
  s.box->SetProgress(0.4f);
  s.box->OverrideFillTimesTarget(3);
  EXPECT_EQ(changed, 1);
  EXPECT_FLOAT_EQ(s.box->Progress(), 0.4f);
  // The next step already uses the new target: 0.4 plus a third is about 0.733.
  s.box->UpdateProgress();
  EXPECT_FLOAT_EQ(s.box->Progress(), 0.4f + 1.f / 3.f);
}

TEST(Fillbox, ProgressIsStoredClampedAndAnnouncedOnlyWhenItChanges) {
  BoxScene s;
  s.box->Reset();
  EXPECT_EQ(s.updated, 0) << "already 0";
  // The comparison is made after clamping: 1.7 is stored as 1 and raises the first event, setting
  // 1 again raises none, and -2 is stored as 0 and raises the second.
  s.box->SetProgress(1.7f);
  EXPECT_EQ(s.box->Progress(), 1.f);
  s.box->SetProgress(1.f);
  EXPECT_EQ(s.updated, 1);
  s.box->SetProgress(-2.f);
  EXPECT_EQ(s.box->Progress(), 0.f);
  EXPECT_EQ(s.updated, 2);
}

TEST(RewardRule, ABundlePicksATableByWeightAndEmptyBundlesFallBack) {
  Rule first = SkinRule(Availability::NoMatter, {"building"});
  Rule second = SkinRule(Availability::NoMatter, {"fighter"});
  // A table of weight 0 must never be drawn, so all fifty draws have to give the second one. The
  // fallback has no groups, so a wrong fall back would show up too.
  RewardRule rule({Bundle{{{0.f, first}, {1.f, second}}}}, Rule{});
  engine::Random random(5);
  for (int i = 0; i < 50; ++i) {
    auto rules = rule.GenerateReward(random);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].Filter.Groups, second.Filter.Groups);
  }
  // Two empty bundles still give one fallback rule, not one for each bundle.
  RewardRule empty({Bundle{}, Bundle{}}, second);
  auto rules = empty.GenerateReward(random);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].Filter.Groups, second.Filter.Groups) << "no bundle yielded: the fallback alone";
}

TEST(RewardExtractor, DrawsFromTheFilterThenTheFallbackThenNothing) {
  engine::MemoryPrefs prefs;
  auto definitions = testcatalog::Skins();
  SkinSystem skins(prefs, definitions, testcatalog::Defaults());
  engine::Random random(3);
  RewardExtractor extractor(skins, random);
  // The fallback filter is wider than the bundle's: it drops the colour group. Owning red leaves
  // the first filter without a match, and hut is then found through the fallback; once both are
  // owned, neither filter has anything to give.
  RewardRule rule({Bundle{{{1.f, SkinRule(Availability::NotAvailable, {"fillbox", "color"})}}}},
                  SkinRule(Availability::NotAvailable, {"fillbox"}));
  EXPECT_EQ(Ids(extractor.GenerateReward(rule)), std::vector<std::string>{"red"});
  skins.GetSkinById("red")->SetAvailable(true);
  EXPECT_EQ(Ids(extractor.GenerateReward(rule)), std::vector<std::string>{"hut"}) << "the fallback";
  skins.GetSkinById("hut")->SetAvailable(true);
  EXPECT_TRUE(extractor.GenerateReward(rule).empty()) << "every box skin owned";
  EXPECT_TRUE(extractor.GenerateReward(RewardRule({}, Rule{})).empty()) << "a None fallback yields nothing";
}

TEST(RewardRuleLoader, ReadsTheGameRuleAndNamesABadField) {
  // The path starts at the source directory, so the test reads the game's own rule file whatever
  // directory it runs from.
  auto game = RewardRuleLoader::LoadFile(std::string(TARVO_SOURCE_DIR) + "/content/config/reward_rules.json");
  ASSERT_TRUE(game.Ok()) << game.Error;
  EXPECT_FALSE(game.Value->Bundles().empty());
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text has one bad field, and the error has to contain its path with array positions, such
  // as index 0 for the first bundle and its first table.
  for (const Case& c : {Case{R"({"bundles": [], "fallback": {"type": "Box"}})", "/fallback/type"},
                        Case{R"({"bundles": [{"dropTables": [{"weight": -1, "reward": {"type": "None"}}]}],
                                 "fallback": {"type": "None"}})", "/bundles/0/dropTables/0/weight"},
                        Case{R"({"bundles": [], "fallback": {"type": "Skin", "availability": "Some"}})",
                             "/fallback/availability"}}) {
    auto result = RewardRuleLoader::LoadText(c.text, "rules.json");
    EXPECT_FALSE(result.Ok()) << c.text;
    EXPECT_NE(result.Error.find(c.error), std::string::npos) << result.Error;
  }
}
