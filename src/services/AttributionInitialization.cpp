/*
 * Gives the SDK its key and app id before starting it; without an SDK it only logs.
 */
#include "services/AttributionInitialization.h"

#include "engine/Log.h"

void AttributionInitialization::Launch() {
  engine::Log::Debug("AttributionInitialization", "Attribution start launched");
  if (!_sdk) return;
  _sdk->InitSdk(_devkey, _appId);
  _sdk->StartSdk();
  _sdk->SetIsDebug(_isDebug);
}
