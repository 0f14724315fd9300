#pragma once
// The skin service as buildings see it: they repaint when the skins change.
#include "engine/Event.h"
#include "engine/Ref.h"

class ISkinManager : public engine::Object {
 public:
  engine::Event<> SkinsChanged;
};
