#pragma once
// The social network's app-events SDK, as far as the game starts it.
#include <functional>

#include "engine/Ref.h"

class ISocialSdk : public engine::Object {
 public:
  virtual bool IsInitialized() const = 0;
  // `hideUnity` is told false while the SDK's own interface covers the game.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
  virtual void ActivateApp() = 0;
};

// On this machine: it starts at once and never covers the game.
class LocalSocialSdk : public ISocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override {
    _initialized = true;
    _onHide = std::move(onHideUnity);
    if (onInitComplete) onInitComplete();
  }
  void ActivateApp() override { ++_activations; }
  int Activations() const { return _activations; }
  // As if the SDK's interface covered (false) or uncovered (true) the game.
  void Cover(bool isGameShown) {
    if (_onHide) _onHide(isGameShown);
  }

 private:
  bool _initialized = false;
  int _activations = 0;
  std::function<void(bool)> _onHide;
};
