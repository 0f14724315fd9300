#pragma once
// "WAIT FOR PLAYERS" with three trailing dots, one of them white in turn, a step
// every _delay seconds, for as long as the object exists.
#include <string>

#include "engine/Component.h"
#include "engine/UIText.h"

namespace engine {
class TemplateFieldReader;
}

class UIWaitForPlayersTextAnimation : public engine::ComponentT<UIWaitForPlayersTextAnimation> {
 public:
  static constexpr const char* DEFAULT_TEXT = "WAIT FOR PLAYERS";
  static constexpr float DEFAULT_DELAY = 0.1f;
  static constexpr int DOTS = 3;

  UIWaitForPlayersTextAnimation() { SetHooks(0); }
  UIWaitForPlayersTextAnimation(const UIWaitForPlayersTextAnimation& other);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // Shown from the next step of the animation.
  void SetText(std::string text) { TEXT = std::move(text); }

  // The caption with the dot at `whiteDot` (0..2) white.
  std::string Caption(int whiteDot) const;

 private:
  void StartLoop();
  void Show(int whiteDot);

  engine::Ref<engine::UIText> _text;
  float _delay = DEFAULT_DELAY;
  std::string TEXT = DEFAULT_TEXT;
  bool _started = false;
};
