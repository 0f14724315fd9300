/*
 * Loads the debug tool's settings and bot debugger template up front, then adds the tool to a
 * world in stages: debuggers on the bots, the palette in the container, the tool's scene last.
 * Load failures go to the caller's error list and leave that part out. The asset loader and the
 * error list are held by reference and must outlive this object.
 */
#include "game/DebugToolAssembly.h"

#include "bot/BotV3Debugger.h"
#include "debugtool/DebugTool.h"
#include "engine/AssetLoader.h"
#include "engine/Container.h"
#include "engine/Scene.h"
#include "game/SkinSidePalette.h"

DebugToolAssembly::DebugToolAssembly(engine::AssetLoader& assets, std::vector<std::string>& errors)
    : _assets(assets), _errors(errors) {
  auto settings = Quarnel::DebugTool::DebugToolSettings::Load(assets);
  if (!settings.Ok()) {
    _errors.push_back(settings.Error);
    return;
  }
  _settings = *settings.Value;
  // Leaves _botDebugger empty, which makes AddBotDebugger do nothing.
  if (!_settings.Include || !_settings.BotDebugger.IsValid()) return;
  auto botDebugger = assets.LoadTemplate(_settings.BotDebugger.Key);
  if (botDebugger.Ok()) _botDebugger = *botDebugger.Value;
  else _errors.push_back(botDebugger.Error);
}

// Defined here because destroying the unique_ptr needs the complete SkinSidePalette, which the
// header only declares.
DebugToolAssembly::~DebugToolAssembly() = default;

void DebugToolAssembly::AddBotDebugger(engine::GameObject& bot) const {
  if (!_botDebugger) return;
  auto debugger = _botDebugger->GetComponent<Quarnel::Bot::V3::BotV3Debugger>();
  if (!debugger) {
    _errors.push_back(_assets.FileName(_settings.BotDebugger.Key) + ": the template has no BotV3Debugger");
    return;
  }
  // Each bot gets its own clone; the shared template stays unchanged.
  bot.AddComponent(debugger->Clone());
}

// Call before Build, which passes the same container to the tool's scene.
void DebugToolAssembly::BindPalette(engine::Container& container, SkinManager& skins) {
  if (!Included()) return;
  _palette = std::make_unique<SkinSidePalette>(skins);
  container.Bind<Quarnel::Bot::V3::ISidePalette>(*_palette);
}

void DebugToolAssembly::Build(engine::Scene& scene, engine::Container& container) {
  if (!Included()) return;
  auto tool = _assets.LoadTemplate(_settings.Scene.Key);
  if (!tool.Ok()) {
    _errors.push_back(tool.Error);
    return;
  }
  _root = &scene.Instantiate(**tool.Value, nullptr, &container);
}

engine::Ref<Quarnel::DebugTool::DebugTool> DebugToolAssembly::Tool() const {
  return _root ? _root->GetComponentInChildren<Quarnel::DebugTool::DebugTool>(true)
               : engine::Ref<Quarnel::DebugTool::DebugTool>();
}
