#pragma once
// Colour science for the palette tests: the CIELAB colour (D65 white) of an sRGB
// colour, the CIEDE2000 difference of two, and how a colour looks with full
// protanopia, deuteranopia or tritanopia, after the simulation of Machado, Oliveira
// and Fernandes (2009) at severity 1.0, applied to linear sRGB and clipped.
#include "engine/Math.h"

namespace colorvision {

struct Lab {
  double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision VISIONS[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
const char* NameOf(Vision vision);

// `color`'s r, g and b are sRGB components from 0 to 1; alpha is ignored.
Lab Seen(engine::Color color, Vision vision = Vision::Normal);
engine::Color Simulate(engine::Color color, Vision vision);
double CIEDE2000(const Lab& x, const Lab& y);

}  // namespace colorvision
