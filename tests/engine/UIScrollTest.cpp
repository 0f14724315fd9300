// The scroll view, its mask, the drag handed over from a button inside it, and the
// drop-down list.
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UICanvas.h"
#include "engine/UIDropdown.h"
#include "engine/UIElementList.h"
#include "engine/UIEventSystem.h"
#include "engine/UIHitTest.h"
#include "engine/UIImage.h"
#include "engine/UIRectMask.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"

namespace engine {
namespace {

// A 1080x1920 canvas on a screen of the same size, an event system, and a 400x400
// scroll view at (100, 100) whose content is 400x1000.
class UIScrollFixture : public ::testing::Test {
 protected:
  UIScrollFixture() : canvasObject(scene.CreateGameObject("Canvas")) {
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().SetScreenSize({1080, 1920});
    canvasObject.AddComponent<UIEventSystem>();
    GameObject& view = canvasObject.CreateChild("View");
    view.AddComponent<RectTransform>().Place({0, 0}, {100, 100}, {400, 400});
    view.GetComponent<RectTransform>()->pivot = {0, 0};
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<UIScrollRect>();
    GameObject& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.sizeDelta = {400, 1000};
    scroll->content = &contentRect;
    scroll->Refresh();
    GameObject& item = content.CreateChild("Item");
    auto& itemRect = item.AddComponent<RectTransform>();
    itemRect.Place({0, 1}, {0, -50}, {400, 100});  // the top row of the content
    item.AddComponent<UIImage>();
    button = &item.AddComponent<UIButton>();
    clicks = button->OnClick.Subscribe([this] { ++clicked; });
    scene.Step(0.016f);
  }
  Vec2 Screen(Vec2 canvasPoint) const { return canvasObject.GetComponent<Canvas>()->CanvasToScreen(canvasPoint); }
  void Finger(Vec2 canvasPoint, bool down, bool up) {
    engine::Finger f;
    f.screenPosition = Screen(canvasPoint);
    f.down = down;
    f.up = up;
    f.isActive = !up;
    scene.input().SetFingerPending(f);
    scene.Step(0.016f);
  }

  Scene scene;
  GameObject& canvasObject;
  UIScrollRect* scroll = nullptr;
  UIButton* button = nullptr;
  int clicked = 0;
  Subscription clicks;
};

TEST_F(UIScrollFixture, TheViewStartsAtTheTopAndADragScrollsItByTheFingersMove) {
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
  EXPECT_EQ(scroll->Overflow().y, 600);
  int ends = 0;
  auto endSubscription = scroll->EndDrag.Subscribe([&ends] { ++ends; });
  Finger({300, 150}, true, false);   // below the item: on the view itself
  Finger({300, 450}, false, false);  // 300 units up: half of the overflow
  Finger({300, 450}, false, true);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 300);
  EXPECT_EQ(ends, 1);
}

TEST_F(UIScrollFixture, WhatTheMaskCutsOffIsNeitherDrawnNorTouched) {
  scroll->SetVerticalNormalizedPosition(0);  // the top row is far above the view now
  scene.Step(0.016f);
  bool found = false;
  for (const auto& e : CollectUIElements(scene)) {
    if (e.object->name() != "Item") continue;
    found = true;
    EXPECT_TRUE(e.Hidden());
  }
  EXPECT_TRUE(found);
  UIHit hit = UIHitTest(scene, Screen({300, 560}));  // where the item is, above the view
  EXPECT_FALSE(hit.selectable == Ref<UISelectable>(button));
}

TEST_F(UIScrollFixture, ADragThatStartsOnAButtonScrollsWithoutAClick) {
  Finger({300, 400}, true, false);  // on the item
  Finger({300, 405}, false, false);  // a tremble: still the button's press
  Finger({300, 405}, false, true);
  EXPECT_EQ(clicked, 1);
  Finger({300, 400}, true, false);
  Finger({300, 250}, false, false);  // well past the threshold, downward
  Finger({300, 250}, false, true);
  EXPECT_EQ(clicked, 1) << "the drag took the press away from the button";
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1) << "already at the top: nothing further up";
}

TEST_F(UIScrollFixture, ADropDownOpensItsListOnTopAndAnOptionChosenClosesIt) {
  GameObject& object = canvasObject.CreateChild("Dropdown");
  object.AddComponent<RectTransform>().Place({0, 0}, {700, 1000}, {300, 60});
  GameObject& caption = object.CreateChild("Caption");
  caption.AddComponent<RectTransform>().Stretch();
  auto& text = caption.AddComponent<UIText>();
  auto& dropdown = object.AddComponent<UIDropdown>();
  dropdown.captionText = &text;
  dropdown.AddOptions({"FULL", "TEXT", "BASIC"});
  int changed = -1;
  auto changes = dropdown.OnValueChanged.Subscribe([&changed](int v) { changed = v; });
  EXPECT_EQ(text.text, "FULL");
  scene.Step(0.016f);
  Finger({850, 1030}, true, false);
  Finger({850, 1030}, false, true);
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(canvasObject.children().back()->name(), "Dropdown List");
  // The list hangs from the drop-down's lower edge; the third item is two rows down.
  float third = 1000 - dropdown.itemHeight * 2.5f;
  Finger({850, third}, true, false);
  Finger({850, third}, false, true);
  scene.Step(0.016f);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(text.text, "BASIC");
  EXPECT_FALSE(dropdown.IsExpanded());
  dropdown.SetValue(9);
  EXPECT_EQ(dropdown.Value(), 2) << "clamped to the options";
}

}  // namespace
}  // namespace engine
