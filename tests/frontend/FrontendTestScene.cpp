/*
 * Fills a caller's scene with a fixed battle picture, world objects first and then a canvas of UI,
 * for tests that check pixels. BuildBattleScene drives it: the positions and radius in a default
 * TestScene place the buildings, arrow, path and fighters, and the same struct goes back to the
 * caller, who can work out where to sample. Small helpers add one component each, and the larger
 * ones combine them. What covers what in the world is settled by sorting orders, from -2 for the
 * tower's range up to 10 for the population numbers. The scene owns all the objects, so references
 * and pointers handed out last no longer than it does.
 */
#include "FrontendTestScene.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UICanvas.h"
#include "engine/UIHorizontalLayoutGroup.h"
#include "engine/UIImage.h"
#include "engine/UILayoutElement.h"
#include "engine/UIRectTransform.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"

namespace frontendtest {

using namespace engine;

namespace {

// Replaces the object's local scale, so a scale set earlier is lost, while position and rotation
// stay as they are. The renderer is returned for callers that need to set more, as AddArrow does
// with the size.
SpriteRenderer& Sprite(GameObject& object, const std::string& sprite, Color color, int order, float scale) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.color = color;
  renderer.sortingOrder = order;
  object.transform().SetLocalScale({scale, scale, 1});
  return renderer;
}

// The arrow is centred between its ends, so its length must equal their distance. The object is
// scaled by 0.5, hence the doubled width: ends 4 apart give a size of 8, drawn 4 long, and the
// height of 1.6 is drawn as 0.8.
void AddArrow(Scene& scene, Vec3 from, Vec3 to) {
  GameObject& arrow = scene.CreateGameObject("Arrow");
  Vec3 mid = (from + to) * 0.5f;
  float distance = Vec3::Distance(from, to);
  arrow.transform().SetPosition(mid);
  // atan2 gives radians and Euler takes degrees. An arrow pointing straight up gets 90.
  arrow.transform().SetLocalRotation(Quat::Euler(0, 0, std::atan2(to.y - from.y, to.x - from.x) * mathf::RAD2DEG));
  auto& renderer = Sprite(arrow, "arrow", HUMAN.WithAlpha(0.5f), 5, 0.5f);
  renderer.size = {2 * distance, 1.6f};
}

void AddPath(Scene& scene, Vec3 from, Vec3 to) {
  GameObject& path = scene.CreateGameObject("Path");
  auto& line = path.AddComponent<LineRenderer>();
  // The middle point is pushed one unit to the right, so the path bends instead of running
  // straight between the buildings.
  line.positions = {from, (from + to) * 0.5f + Vec3{1, 0, 0}, to};
  line.width = 0.12f;
  line.color = Color{1, 1, 1, 0.25f};
  line.sortingOrder = -1;
}

// Places fighters in rows of three across the route. Integer division gives the row and the
// remainder the column: fighter 7 is in row 2, at t = 0.3 + 0.16 = 0.46, and in column 1, whose
// sideways shift is 0. The ends must differ, or there is no direction to stand across.
void AddFighters(Scene& scene, Vec3 from, Vec3 to, Color color, int count) {
  for (int i = 0; i < count; ++i) {
    float t = 0.3f + 0.08f * static_cast<float>(i / 3);
    Vec3 side = Vec3{-(to - from).y, (to - from).x, 0}.Normalized() * (0.25f * static_cast<float>(i % 3 - 1));
    GameObject& fighter = scene.CreateGameObject("Fighter");
    fighter.transform().SetPosition(Vec3::Lerp(from, to, t) + side);
    Sprite(fighter, "fighter/round", color, 3, 0.22f);
  }
}

// The three parts are separate objects at one position rather than parent and children, so the
// scale of 5 on the range and the gun's rotation do not carry over to the others.
void AddTower(Scene& scene, Vec3 position) {
  GameObject& radius = scene.CreateGameObject("TowerRadius");
  radius.transform().SetPosition(position);
  Sprite(radius, "tower/radius", BOT.WithAlpha(0.25f), -2, 5);
  GameObject& base = scene.CreateGameObject("TowerBase");
  base.transform().SetPosition(position);
  Sprite(base, "tower/base", BOT, 1, 1.1f);
  GameObject& gun = scene.CreateGameObject("TowerGun");
  gun.transform().SetPosition(position);
  gun.transform().SetLocalRotation(Quat::Euler(0, 0, 140));
  Sprite(gun, "tower/gun", BOT_DARK, 2, 1);
}

RectTransform& UIObject(GameObject& parent, const std::string& name) {
  return parent.CreateChild(name).AddComponent<RectTransform>();
}

UIText& Label(GameObject& object, const std::string& text, float size, bool bold) {
  auto& label = object.AddComponent<UIText>();
  label.text = text;
  label.fontSize = size;
  label.bold = bold;
  label.autoSize = true;
  return label;
}

// The two gaps of 4 leave 952 of the 960 units, shared out by strength: 30 of 60 gives 476, 10
// gives about 159 and 20 about 317. The render test samples fixed pixels in these segments, so a
// change here moves them.
void AddForcesBar(GameObject& canvas) {
  auto& bar = UIObject(canvas, "ForcesBar");
  bar.Place({0.5f, 1}, {0, -40}, {960, 44});
  auto& group = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 4;
  const Color colours[] = {HUMAN, NEUTRAL, BOT};
  const float strengths[] = {30, 10, 20};
  for (int i = 0; i < 3; ++i) {
    auto& segment = UIObject(bar.gameObject(), "Segment");
    segment.gameObject().AddComponent<LayoutElement>().flexibleWidth = strengths[i];
    auto& image = segment.gameObject().AddComponent<UIImage>();
    image.sprite = "ui/bar";
    image.type = ImageType::Sliced;
    image.color = colours[i];
  }
}

void AddEnemiesLeft(GameObject& canvas) {
  auto& slider = UIObject(canvas, "EnemiesLeft");
  slider.Place({0.5f, 1}, {0, -110}, {500, 24});
  auto& back = slider.gameObject().AddComponent<UIImage>();
  back.sprite = "ui/bar";
  back.type = ImageType::Sliced;
  back.color = Color{1, 1, 1, 0.2f};
  auto& fill = UIObject(slider.gameObject(), "Fill");
  fill.Stretch();
  auto& fillImage = fill.gameObject().AddComponent<UIImage>();
  fillImage.sprite = "ui/bar";
  fillImage.type = ImageType::Sliced;
  fillImage.color = Color{1, 0.85f, 0.2f, 1};
  auto& control = slider.gameObject().AddComponent<UISlider>();
  control.interactable = false;
  control.fillRect = fill;
  control.SetRange(0, 4);
  // One of four is a quarter of the bar, 125 of its 500 units, and agrees with the caption's 3
  // left.
  control.SetValue(1);
  auto& caption = UIObject(canvas, "EnemiesLeftText");
  caption.Place({0.5f, 1}, {0, -160}, {600, 60});
  Label(caption.gameObject(), "3 ENEMY LEFT", 44, true).outlineWidth = 0.08f;
}

UIButton& AddPlayButton(GameObject& canvas) {
  auto& rect = UIObject(canvas, "PlayButton");
  rect.Place({0.5f, 0}, {0, 160}, {520, 150});
  auto& image = rect.gameObject().AddComponent<UIImage>();
  image.sprite = "ui/button";
  image.type = ImageType::Sliced;
  image.color = BUTTON;
  auto& button = rect.gameObject().AddComponent<UIButton>();
  auto& text = UIObject(rect.gameObject(), "Label");
  text.Stretch(20, 20, 20, 30);
  Label(text.gameObject(), "PLAY", 72, true);
  auto& reward = UIObject(canvas, "Reward");
  reward.Place({0.5f, 0}, {0, 330}, {600, 80});
  // One label mixes plain text, an inline icon and a coloured run. It hangs from the canvas, not
  // the button, so it is no part of what the returned button covers.
  Label(reward.gameObject(), "150 <sprite=0> <color=#F0E442>x3</color>", 56, true).outlineWidth = 0.06f;
  return button;
}

}  // namespace

// The disc is scaled to the diameter, and its children inherit that: with a radius of 1, the
// picture's 0.75 becomes 1.5, the ring's 1.25 becomes 2.5 and the picture's lift of 0.08 becomes
// 0.16. The population text is an object of its own, so its font size is the same for any radius.
void AddBuilding(Scene& scene, Vec3 position, float radius, Color main, Color dark, const std::string& sprite,
                 int population) {
  GameObject& back = scene.CreateGameObject("Building");
  back.transform().SetPosition(position);
  Sprite(back, "building/back", main, 0, 2 * radius);
  GameObject& picture = back.CreateChild("Picture");
  picture.transform().SetLocalPosition({0, 0.08f, 0});
  Sprite(picture, sprite, dark, 1, 0.75f);
  GameObject& ring = back.CreateChild("Selection");
  Sprite(ring, "ring", Color::White(), 2, 1.25f);
  GameObject& text = scene.CreateGameObject("Population");
  text.transform().SetPosition(position + Vec3{0, -radius - 0.35f, 0});
  auto& label = text.AddComponent<TextLabel>();
  label.text = std::to_string(population);
  label.bold = true;
  label.fontSize = 0.6f;
  label.outlineWidth = 0.12f;
  label.sortingOrder = 10;
}

TestScene BuildBattleScene(Scene& scene) {
  TestScene layout;
  GameObject& cameraObject = scene.CreateGameObject("Camera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 8;
  camera.backgroundColor = BACKGROUND;

  AddPath(scene, layout.humanBuilding, layout.botBuilding);
  AddBuilding(scene, layout.humanBuilding, layout.buildingRadius, HUMAN, HUMAN_DARK, "building/keep", 24);
  AddBuilding(scene, layout.botBuilding, layout.buildingRadius, BOT, BOT_DARK, "building/castle", 17);
  AddBuilding(scene, layout.neutralBuilding, layout.buildingRadius, NEUTRAL, Color::White(), "building/hut", 5);
  AddArrow(scene, layout.humanBuilding, layout.neutralBuilding);
  AddFighters(scene, layout.humanBuilding, layout.botBuilding, HUMAN_DARK, 9);
  AddTower(scene, {-2.5f, 2.5f, 0});
  // Seeded just before the burst so that its particles come out the same on each build; anything
  // drawing from this generator in between would change the picture.
  scene.cosmeticRandom().InitState(3);
  // Keeps the burst's object in the scene after its particles have finished.
  ParticleBurst::Spawn(scene, {0, 1, 0}, Color{1, 0.9f, 0.4f, 1}, 14, 0.6f).destroyWhenDone = false;

  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<RectTransform>();
  AddForcesBar(canvasObject);
  AddEnemiesLeft(canvasObject);
  // Points into the scene, so it must not be used after the scene or the button is gone.
  layout.playButton = &AddPlayButton(canvasObject);
  return layout;
}

}  // namespace frontendtest
