/*
 * Activates the app through the SDK, at once if it is already initialized, otherwise from the
 * callback of an init started in Awake. A second callback sets the scene's time scale.
 */
#include "services/SocialSdkInitialize.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

void SocialSdkInitialize::Awake() {
  gameObject().SetKeepAcrossLoads(true);
  if (!_sdk) return;
  if (_sdk->IsInitialized()) {
    Write("Inited. Just activate app");
    _sdk->ActivateApp();
    return;
  }
  Write("Not inited. Try to init");
  // Init may call back after this component is gone, so both lambdas hold a Ref and test it before
  // use.
  engine::Ref<SocialSdkInitialize> self(this);
  _sdk->Init([self] { if (self) self->InitCallback(); },
             [self](bool shown) { if (self) self->OnHideGame(shown); });
}

void SocialSdkInitialize::InitCallback() {
  if (_sdk && _sdk->IsInitialized()) {
    Write("Init successful");
    _sdk->ActivateApp();
  } else {
    engine::Log::Error("SocialSdkInitialize", "Failed to Initialize the social SDK");
  }
}

void SocialSdkInitialize::OnHideGame(bool isGameShown) {
  if (scene()) scene()->mutableTime().timeScale = isGameShown ? 1.f : 0.f;
}

void SocialSdkInitialize::Write(const std::string& message) const {
  engine::Log::Info(_isDebugEnabled, "SocialSdkInitialize", message);
}
