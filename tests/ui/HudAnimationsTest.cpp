// The HUD's small looping and one-shot animations and captions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "HudScene.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/TweenManager.h"
#include "engine/UIComponents.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "ui/HudComponents.h"
#include "ui/UIButtonLeaf.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRaitingAmountSetter.h"
#include "ui/UIStarsAnimation.h"
#include "ui/UIWaitForPlayersTextAnimation.h"

using namespace hudtest;
using engine::Vec3;

namespace {

// The text, when asked for, is added before the component under test, and the object is complete
// before the scene takes it over. The returned reference and the text pointer belong to the
// scene's object, so they last only as long as that object does.
template <typename T>
T& PlaceWith(HudScene& hud, const char* name, engine::UIText** text = nullptr) {
  auto object = std::make_unique<engine::GameObject>(name);
  object->AddComponent<engine::RectTransform>();
  if (text) *text = &object->AddComponent<engine::UIText>();
  T& component = object->AddComponent<T>();
  hud.Place(std::move(object));
  return component;
}

TEST(UIWaitForPlayersTextAnimationTest, OneOfTheThreeDotsIsWhiteInTurnEveryTenthOfASecond) {
  HudScene hud;
  engine::UIText* text = nullptr;
  auto& animation = PlaceWith<UIWaitForPlayersTextAnimation>(hud, "Waiting", &text);
  const std::string first = "WAIT FOR PLAYERS<color=white>.</color>..";
  const std::string second = "WAIT FOR PLAYERS.<color=white>.</color>.";
  const std::string third = "WAIT FOR PLAYERS..<color=white>.</color>";
  hud.Step();
  EXPECT_EQ(text->text, first);
  // Frames 1/64 s long: the steps land on the first frames past 0.1, 0.2 and 0.3 s.
  struct At {
    int frame;
    const std::string& caption;
  };
  // One frame has already run, so each pass steps only the difference to its target frame.
  int frame = 1;
  // The frames come in pairs on either side of a change: 6/64 is 0.094 s and 7/64 is 0.109 s, so
  // the white dot moves between them. In the same way 12 and 13 enclose 0.2 s, and 19 and 20
  // enclose 0.3 s, where the cycle returns to the first dot.
  for (At at : {At{6, first}, At{7, second}, At{12, second}, At{13, third}, At{19, third}, At{20, first}}) {
    hud.Step(at.frame - frame);
    frame = at.frame;
    EXPECT_EQ(text->text, at.caption) << "frame " << frame;
  }
  animation.SetText("FINDING");
  EXPECT_EQ(text->text, first) << "the new text waits for the next step";
  // Frame 27 is 0.42 s, past the change at 0.4 s, so the new text first appears with the second
  // dot white.
  hud.Step(7);
  EXPECT_EQ(text->text, "FINDING.<color=white>.</color>.");
}

TEST(UIWaitForPlayersTextAnimationTest, ItKeepsGoingWhileHiddenAndStopsWithItsObject) {
  HudScene hud;
  engine::UIText* text = nullptr;
  auto& animation = PlaceWith<UIWaitForPlayersTextAnimation>(hud, "Waiting", &text);
  hud.Step();
  animation.gameObject().SetActive(false);
  // Eight frames in all make 0.125 s, so the caption moved on to its second form while the object
  // was inactive.
  hud.Step(7);
  EXPECT_EQ(text->text, animation.Caption(1));
  int before = hud.scene.tweens().ActiveCount();
  hud.scene.Destroy(animation.gameObject());
  hud.Step();
  // The count falls by exactly one, which shows that the animation's tween goes with its object
  // and that no other tween is touched.
  EXPECT_EQ(hud.scene.tweens().ActiveCount(), before - 1);
}

TEST(UIStarsAnimationTest, AStarGrowsAtARandomTiltThenFadesOverAndOver) {
  HudScene hud;
  // A fixed seed makes the tilts the same on every run.
  hud.scene.cosmeticRandom().InitState(7);
  auto object = std::make_unique<engine::GameObject>("Star");
  object->AddComponent<engine::RectTransform>();
  auto& image = object->AddComponent<engine::UIImage>();
  // A colour that is neither white nor opaque, so that the reset at the start of the first round
  // can be seen.
  image.color = {1, 0, 0, 0.3f};
  object->AddComponent<UIStarsAnimation>();
  engine::GameObject& star = hud.Place(std::move(object));
  // A copy of the generator's state, compared at the end. A single draw from the match's stream
  // would make the two differ.
  const engine::Random simulation = hud.scene.random();
  std::set<int> angles;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    hud.Step();  // the round begins: reset, then the first 1/64 s of growth
    EXPECT_EQ(image.color, engine::Color::White());
    EXPECT_NEAR(star.transform().localScale().x, 0, 0.05f);
    float z = star.transform().localRotation().EulerAngles().z;
    // Euler angles come back between 0 and 360, so those above 180 are folded to negative ones:
    // 345 becomes -15. The whole-number tilts then run from -30 up to 29, with 30 left out.
    int degrees = static_cast<int>(std::lround(z > 180 ? z - 360 : z));
    EXPECT_NEAR(z > 180 ? z - 360 : z, degrees, 1e-3) << "a whole number of degrees";
    EXPECT_GE(degrees, -30);
    EXPECT_LE(degrees, 29);
    angles.insert(degrees);
    // Frame 64 of the round is 1 s: full size, with the fade not yet begun. The next 31 frames
    // reach 95, one short of the 96 that make 1.5 s.
    hud.Step(63);
    EXPECT_FLOAT_EQ(star.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(image.color.a, 1);
    hud.Step(31);
    EXPECT_LT(image.color.a, 0.05f) << "all but faded";
    hud.Step();  // 1.5 s: the round ends where the next one begins
  }
  EXPECT_GT(angles.size(), 3u) << "each round picks its own tilt";
  EXPECT_EQ(hud.scene.random(), simulation) << "a star never draws from the match's stream";
}

TEST(UIButtonLeafTest, SelectionGrowsTheButtonAndDeselectionShrinksIt) {
  HudScene hud;
  auto& button = PlaceWith<UIButtonLeaf>(hud, "Leaf");
  engine::Transform& t = button.transform();
  button.Select();
  EXPECT_TRUE(button.IsSelected());
  // Sixteen frames are 0.25 s, still on the way up. By 32 frames, 0.5 s, the scale must equal the
  // target exactly, not just nearly.
  hud.Step(16);
  EXPECT_GT(t.localScale().x, 1);
  EXPECT_LT(t.localScale().x, 1.5f);
  hud.Step(16);
  EXPECT_EQ(t.localScale(), Vec3::One() * 1.5f);
  button.Deselect();
  EXPECT_FALSE(button.IsSelected());
  hud.Step(32);
  EXPECT_EQ(t.localScale(), Vec3::One());
}

TEST(UIButtonLeafTest, DisablingStopsTheAnimationWhereItIs) {
  HudScene hud;
  auto& button = PlaceWith<UIButtonLeaf>(hud, "Leaf");
  button.Select();
  hud.Step(8);
  button.gameObject().SetActive(false);
  Vec3 frozen = button.transform().localScale();
  // Half a second would have finished the growth had it gone on. Unlike the waiting caption, this
  // animation does not run while its object is inactive.
  hud.Step(32);
  EXPECT_EQ(button.transform().localScale(), frozen);
}

TEST(UIRaitingAmountSetterTest, TheCaptionShowsTheRatingABreakCostsWithItsIcon) {
  HudScene hud;
  auto object = std::make_unique<engine::GameObject>("Penalty");
  auto& label = object->AddComponent<engine::UIText>();
  // The economy is given before the object enters the scene, so the caption is right from the
  // start. The second number, 7, is the one shown, with a minus sign.
  object->AddComponent<UIRaitingAmountSetter>().SetEconomy(Economy({175, 7}));
  hud.Place(std::move(object));
  EXPECT_EQ(label.text, "-7<sprite=0>");
}

TEST(UIRaitingAmountSetterTest, AnEconomyHandedOverAfterTheCaptionShowedIsFollowed) {
  HudScene hud;
  auto object = std::make_unique<engine::GameObject>("Penalty");
  auto& label = object->AddComponent<engine::UIText>();
  auto& setter = object->AddComponent<UIRaitingAmountSetter>();
  hud.Place(std::move(object));
  EXPECT_EQ(label.text, "-5<sprite=0>") << "the economy's initial amount";
  // No frame is stepped here: the caption has to change within the call itself.
  setter.SetEconomy(Economy({175, 12}));
  EXPECT_EQ(label.text, "-12<sprite=0>");
}

TEST(HudComponentsTest, TheHudReadsItsEditorSetFieldsFromTemplates) {
  engine::ComponentRegistry registry;
  // The template mixes engine components with the HUD's own, so both sets must be registered
  // before it is loaded.
  engine::RegisterUIComponents(registry);
  RegisterHudComponents(registry);
  engine::AssetLoader loader(registry, ".");
  engine::LogCapture logs;
  // A "ref" names an object in the same template, and "component" picks one of its components. The
  // values differ from the ones used elsewhere in these tests, so a field that was not read would
  // show up below.
  auto loaded = loader.LoadTemplateText(R"({
    "name": "Hud",
    "components": [{"type": "RectTransform"}],
    "children": [
      {"name": "Bar", "components": [{"type": "UIProgressBar", "_fillerPrefab": {"ref": "Segment"}}]},
      {"name": "Segment", "components": [{"type": "UIImage"}, {"type": "LayoutElement"},
                                         {"type": "UIPlayerUnitsFiller", "_fillSpeed": 5}]},
      {"name": "Left", "components": [{"type": "UISlider"}, {"type": "UIText"},
        {"type": "UIPlayersLeftBalance", "_slider": {"ref": "Left", "component": "UISlider"},
         "_label": {"ref": "Left", "component": "UIText"}, "_stringFormat": "{0} LEFT"}]},
      {"name": "Countdown", "components": [{"type": "UIText"},
        {"type": "UICountdown", "_timerView": {"ref": "Countdown"},
         "_text": {"ref": "Countdown", "component": "UIText"}, "_countdown": 2}]},
      {"name": "Wait", "components": [{"type": "UIText"}, {"type": "UIWaitForPlayersTextAnimation", "_delay": 0.2,
                                       "TEXT": "SEARCHING"}]},
      {"name": "Star", "components": [{"type": "UIImage"}, {"type": "UIStarsAnimation"}]},
      {"name": "Penalty", "components": [{"type": "UIText"}, {"type": "UIRaitingAmountSetter"}]},
      {"name": "Leaf", "components": [{"type": "UIButtonLeaf", "_scaleFactor": 2, "_scaleDuration": 0.25}]}
    ]})", "hud.json");
  // This must stop the test on failure, because the loaded value is dereferenced below.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;

  HudScene hud;
  engine::GameObject& placed = hud.scene.Instantiate(**loaded.Value, nullptr, &hud.container);
  hud.Step();
  EXPECT_EQ(placed.GetComponentInChildren<UIWaitForPlayersTextAnimation>()->Caption(0),
            "SEARCHING<color=white>.</color>..");
  auto leaf = placed.GetComponentInChildren<UIButtonLeaf>();
  leaf->Select();
  // The template's duration of 0.25 s is 16 frames. With the usual half second the button would
  // still be growing at this point.
  hud.Step(16);
  EXPECT_FLOAT_EQ(leaf->transform().localScale().x, 2) << "its own factor and duration";
  // The event is raised by hand, and the bar answers by making one filler from the prefab the
  // template refers to.
  hud.forces->PlayerAppeared.Invoke(PlayerType::First);
  EXPECT_EQ(placed.GetComponentInChildren<UIProgressBar>()->Fillers().size(), 1u) << "the template's segment";
  hud.Load(matchtest::OneStageLevel(2, 1));
  // Children keep the template's order, so index 2 is "Left". Its text shows the loaded level's
  // count put into the template's own format.
  EXPECT_EQ(placed.children()[2]->GetComponent<engine::UIText>()->text, "2 LEFT");
}

}  // namespace
