// The level's name follows the level being built: shown at once for a level
// already live, replaced by the next one's, empty for a level without a title.
#include <gtest/gtest.h>

#include <string>

#include "HudScene.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "match/LevelInfo.h"
#include "ui/UILevelTitle.h"

using namespace hudtest;

namespace {

class UILevelTitleTest : public ::testing::Test {
 protected:
  LevelInfo& Load(const std::string& title) {
    auto tree = matchtest::OneStageLevel(1);
    if (!title.empty()) tree->GetComponent<LevelInfo>()->SetTitle(title);
    // The previous level goes before the next one is built, so two levels do not compete for the
    // caption. An empty title skips SetTitle and leaves the level untitled.
    if (current) hud.scene.Destroy(current->gameObject());
    current = &hud.Load(std::move(tree));
    hud.Step();
    return *current;
  }
  void PlaceCaption() {
    auto object = std::make_unique<engine::GameObject>("LevelTitle");
    object->AddComponent<engine::RectTransform>();
    caption = &object->AddComponent<engine::UIText>();
    // A marker that no test level uses as its title, so an untouched caption can be told from one
    // that was set to empty.
    caption->text = "unset";
    object->AddComponent<UILevelTitle>();
    // Moving the unique_ptr passes on ownership without relocating the object, so the caption
    // pointer taken above stays usable.
    hud.Place(std::move(object));
    hud.Step();
  }

  HudScene hud;
  LevelInfo* current = nullptr;
  engine::UIText* caption = nullptr;
};

TEST_F(UILevelTitleTest, FollowsEveryLevelBuilt) {
  PlaceCaption();
  EXPECT_EQ(caption->text, "unset") << "no level yet: the caption is left alone";
  Load("Two Lanes");
  EXPECT_EQ(caption->text, "Two Lanes");
  Load("Crossroads");
  EXPECT_EQ(caption->text, "Crossroads");
  Load("");
  EXPECT_EQ(caption->text, "") << "an untitled level shows no stale name";
}

TEST_F(UILevelTitleTest, ALevelBuiltBeforeTheCaptionIsShownAtOnce) {
  // Reverse order to the other test: the caption has to pick up a level whose loading it was not
  // there to see.
  Load("First Steps");
  PlaceCaption();
  EXPECT_EQ(caption->text, "First Steps");
}

}  // namespace
