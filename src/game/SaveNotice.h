#pragma once
// Tells the player, over every screen, what happened to their saved progress: a
// damaged file moved aside when the game started, or why nothing is being saved
// (from the start, or from the first write that did not commit). Told once each;
// the store has already written the same words to the log.
#include <string>

#include "engine/AssetLoader.h"
#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/UIText.h"

class SaveNotice {
 public:
  static constexpr const char* TEMPLATE = "ui/save_notice.json";

  SaveNotice(engine::Scene& scene, engine::AssetLoader& assets, engine::Container& container, engine::Prefs& prefs);
  void Show(const std::string& text);
  // What the panel says now; empty while nothing needs saying.
  std::string Text() const { return _label ? _label->text : std::string(); }

 private:
  bool Build();

  engine::Scene& _scene;
  engine::AssetLoader& _assets;
  engine::Container& _container;
  engine::Ref<engine::UIText> _label;
  engine::Subscription _stopped;
};
