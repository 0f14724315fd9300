#pragma once
// A small battle and HUD built by hand, laid out like the game's, for looking at
// the frontend's drawing and checking pixels of it.
#include <string>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"

namespace frontendtest {

constexpr engine::Color HUMAN{0, 0x72 / 255.f, 0xB2 / 255.f, 1};       // main colour of blue
constexpr engine::Color HUMAN_DARK{0, 0x50 / 255.f, 0x7D / 255.f, 1};  // its darker tint
constexpr engine::Color BOT{0xD5 / 255.f, 0x5E / 255.f, 0, 1};
constexpr engine::Color BOT_DARK{0x95 / 255.f, 0x42 / 255.f, 0, 1};
constexpr engine::Color NEUTRAL{0.75f, 0.75f, 0.75f, 1};
constexpr engine::Color BACKGROUND{0.12f, 0.13f, 0.16f, 1};
constexpr engine::Color BUTTON{0.2f, 0.75f, 0.3f, 1};

struct TestScene {
  engine::Vec3 humanBuilding{-2.5f, -3.5f, 0};
  engine::Vec3 botBuilding{2.5f, 4, 0};
  engine::Vec3 neutralBuilding{2.5f, -1, 0};
  float buildingRadius = 0.9f;
  engine::UIButton* playButton = nullptr;
};

// Camera of orthographic size 8 at the origin; a 1080x1920 canvas on top.
TestScene BuildBattleScene(engine::Scene& scene);

// One building: owner-coloured disc, the building picture, the population number.
void AddBuilding(engine::Scene& scene, engine::Vec3 position, float radius, engine::Color main, engine::Color dark,
                 const std::string& sprite, int population);

}  // namespace frontendtest
