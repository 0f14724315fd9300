/*
 * Adds four debug buttons that recolour one child object, and turns that child about one axis at a
 * time. Awake finds the child, OnEnable adds the buttons, and their callbacks end in Paint.
 */
#include "debugtool/Example.h"

#include "debugtool/DebugTool.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace Quarnel::DebugTool {

void Example::Awake() {
  // Without children _cube stays empty, and Paint and Rotate then return early.
  if (!gameObject().children().empty()) _cube = gameObject().children().front().get();
}

void Example::OnEnable() {
  // OnEnable can run again after a disable; the flag keeps the buttons from being added twice.
  if (_buttonsAdded) return;
  _buttonsAdded = true;
  engine::Ref<Example> self(this);
  // Binds a colour now and returns the click callback, which checks that this component still
  // exists.
  auto paint = [self](engine::Color color) {
    return [self, color] {
      if (self) self->Paint(color);
    };
  };
  DebugTool::CreateButton(*scene(), paint({1, 0, 0, 1}), "Make cube red", true);
  DebugTool::CreateButton(*scene(), paint({0, 0, 1, 1}), "Make cube blue", false);
  DebugTool::CreateButton(*scene(), paint({0, 1, 0, 1}), "Make cube green", false);
  DebugTool::CreateButton(*scene(), paint(engine::Color::White()), "Clear cube color", false);
}

void Example::Paint(engine::Color color) {
  if (!_cube) return;
  if (auto sprite = _cube->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

// One Euler angle changes; the other two stay.
void Example::Rotate(int axis, float angle) {
  if (!_cube) return;
  engine::Vec3 euler = _cube->transform().localRotation().EulerAngles();
  if (axis == 0) euler.x = angle;
  else if (axis == 1) euler.y = angle;
  else euler.z = angle;
  _cube->transform().SetLocalRotation(engine::Quat::Euler(euler.x, euler.y, euler.z));
}

}  // namespace Quarnel::DebugTool
