#pragma once
// Starts the social network's app-events SDK when the game launches, and stops the
// game clock while the SDK's own interface covers the game.
#include "engine/Component.h"
#include "services/ISocialSdk.h"

class SocialSdkInitialize : public engine::ComponentT<SocialSdkInitialize> {
 public:
  SocialSdkInitialize() { SetHooks(0); }
  SocialSdkInitialize(const SocialSdkInitialize& other) : ComponentT(other), _isDebugEnabled(other._isDebugEnabled) {
    SetHooks(0);
  }
  void SetSdk(ISocialSdk& sdk) { _sdk = &sdk; }
  void Awake() override;

 private:
  void InitCallback();
  void OnHideGame(bool isGameShown);
  void Write(const std::string& message) const;

  engine::Ref<ISocialSdk> _sdk;
  bool _isDebugEnabled = true;
};
