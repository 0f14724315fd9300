/*
 * Each colour component is decoded to linear light, multiplied by the matrix of the chosen vision
 * and clipped; from there one path goes on to CIELAB and the other encodes back to sRGB. The
 * colour difference works on two Lab values alone, so a comparison as one viewer sees it needs
 * both colours taken through Seen with the same vision. No state is kept between calls.
 */
#include "ColorVision.h"

#include <algorithm>
#include <cmath>

namespace colorvision {
namespace {

constexpr double PI = 3.14159265358979323846;
// Indexed by the numeric value of Vision, so the matrices must stay in the order of the
// enumerators. Each row sums to 1 within rounding, which is what keeps greys grey.
constexpr double SIMULATION[4][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Radians(double degrees) { return degrees * PI / 180; }
double Degrees(double radians) { return radians * 180 / PI; }
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encoded(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }
// The straight segment near zero replaces the cube root where its slope grows without bound.
// LabF(0) is 16/116, so black gets L = 116 * 16/116 - 16 = 0.
double LabF(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

Lab LabOfLinear(const double rgb[3]) {
  // Dividing x and z by the white point makes all three values 1 for white, so a and b come out as
  // 0.
  double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  return {116 * LabF(y) - 16, 500 * (LabF(x) - LabF(y)), 200 * (LabF(y) - LabF(z))};
}

void SimulateLinear(const double in[3], Vision vision, double out[3]) {
  const auto& m = SIMULATION[static_cast<int>(vision)];
  // Saturated colours can leave the range: pure green under protanopia gives red 1.052583, which
  // becomes 1.
  for (int r = 0; r < 3; ++r) out[r] = std::clamp(m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2], 0.0, 1.0);
}

// Hue angle in degrees, 0 to 360; 0 for a colour without chroma.
double Hue(double a, double b) {
  if (a == 0 && b == 0) return 0;
  double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

// Takes the mean on the shorter arc: 350 and 20 sum to 370 and give 5, while 350 and 4 sum to 354
// and give 357. A colour without chroma has hue 0, so for a neutral pair the sum is the other
// colour's hue.
double MeanHue(double h1, double h2, bool neutral) {
  if (neutral) return h1 + h2;
  if (std::fabs(h1 - h2) <= 180) return (h1 + h2) / 2;
  return h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
}

// Signed step from h1 to h2 the short way round: 350 to 20 is -330, which becomes 30.
double HueStep(double h1, double h2, bool neutral) {
  if (neutral) return 0;
  double dh = h2 - h1;
  if (dh > 180) return dh - 360;
  if (dh < -180) return dh + 360;
  return dh;
}

}  // namespace

const char* NameOf(Vision vision) {
  switch (vision) {
    case Vision::Normal: return "normal vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "?";
}

Lab Seen(engine::Color color, Vision vision) {
  double rgb[3] = {Linear(color.r), Linear(color.g), Linear(color.b)}, seen[3];
  SimulateLinear(rgb, vision, seen);
  return LabOfLinear(seen);
}

engine::Color Simulate(engine::Color color, Vision vision) {
  double rgb[3] = {Linear(color.r), Linear(color.g), Linear(color.b)}, seen[3];
  SimulateLinear(rgb, vision, seen);
  return {static_cast<float>(Encoded(seen[0])), static_cast<float>(Encoded(seen[1])),
          static_cast<float>(Encoded(seen[2])), color.a};
}

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula: implementation
// notes, supplementary test data, and mathematical observations", with kL = kC = kH = 1.
double CIEDE2000(const Lab& x, const Lab& y) {
  double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
  double c7 = std::pow(meanChroma, 7);
  // Stretches the a axis by up to half for weak colours and hardly at all for strong ones. With no
  // chroma c7 is 0, and the constant term keeps the division defined.
  double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
  double h1 = Hue(a1, x.b), h2 = Hue(a2, y.b);
  bool neutral = c1 * c2 == 0;

  double dL = y.L - x.L, dC = c2 - c1;
  double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(HueStep(h1, h2, neutral) / 2));

  double L = (x.L + y.L) / 2, C = (c1 + c2) / 2, h = MeanHue(h1, h2, neutral);
  double t = 1 - 0.17 * std::cos(Radians(h - 30)) + 0.24 * std::cos(Radians(2 * h)) +
             0.32 * std::cos(Radians(3 * h + 6)) - 0.20 * std::cos(Radians(4 * h - 63));
  double l50 = (L - 50) * (L - 50);
  double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50), sC = 1 + 0.045 * C, sH = 1 + 0.015 * C * t;
  double C7 = std::pow(C, 7);
  double rC = 2 * std::sqrt(C7 / (C7 + std::pow(25.0, 7)));
  // The blue region's rotation term, strongest at hue 275. It multiplies the chroma and hue
  // differences together, so it can lower the result as well as raise it.
  double rT = -std::sin(Radians(60 * std::exp(-((h - 275) / 25) * ((h - 275) / 25)))) * rC;
  double l = dL / sL, c = dC / sC, hh = dH / sH;
  return std::sqrt(l * l + c * c + hh * hh + rT * c * hh);
}

}  // namespace colorvision
