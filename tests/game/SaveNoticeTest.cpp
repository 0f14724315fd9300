/*
 * Checks what the world's notice says about saving: nothing while all is well, the message handed
 * over when the store was opened, or the reason given when saving stops during the run.
 */
#include <gtest/gtest.h>

#include "GameWorldFixture.h"
#include "game/SaveNotice.h"

TEST(SaveNotice, SaysNothingWhileEverythingIsSaved) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok());
  EXPECT_EQ(world.Notice().Text(), "");
}

TEST(SaveNotice, ShowsWhatOpeningTheStoreHadToTell) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefsNotice = "Preferences at p.db are damaged; moved them to p.db.corrupt";
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok());
  EXPECT_EQ(world.Notice().Text(), "Preferences at p.db are damaged; moved them to p.db.corrupt");
}

TEST(SaveNotice, TellsOnceWhenSavingStopsDuringTheRun) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  // Taken before the move, which leaves options.prefs empty; the object itself stays at its
  // address.
  engine::Prefs& prefs = *options.prefs;
  GameWorld world(std::move(options));
  ASSERT_TRUE(world.Ok());
  int told = 0;
  auto count = prefs.SavingStopped.Subscribe([&told](const std::string&) { ++told; });
  prefs.StopSaving("Progress will not be saved from now on: the disk is full");
  // The first reason stands: a second stop must neither replace the text nor notify again, so told
  // stays at 1.
  prefs.StopSaving("a second failure");
  world.Step(1.f / 60);
  EXPECT_EQ(world.Notice().Text(), "Progress will not be saved from now on: the disk is full");
  EXPECT_EQ(told, 1);
}
