#pragma once
// Runs the local ad network on the scene's unscaled frame time, so it answers in
// the Update phase of a frame like any other component.
#include "engine/Component.h"
#include "services/LocalAdNetwork.h"

class LocalAdNetworkClock : public engine::ComponentT<LocalAdNetworkClock> {
 public:
  LocalAdNetworkClock() { SetHooks(engine::HOOK_UPDATE); }
  void SetNetwork(LocalAdNetwork& network) { _network = &network; }
  void Update() override;

 private:
  engine::Ref<LocalAdNetwork> _network;
};
