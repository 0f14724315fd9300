#pragma once
// How one part of a side is drawn: a colour, or a material instead of it.
#include <string>

#include "engine/Math.h"

struct Palette {
  bool UseMaterial = false;
  engine::Color Color;
  std::string Material;  // a material name, used when UseMaterial is set
};
