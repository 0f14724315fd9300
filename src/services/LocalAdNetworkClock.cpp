/*
 * Does nothing until SetNetwork has supplied a network to tick.
 */
#include "services/LocalAdNetworkClock.h"

#include "engine/Time.h"

void LocalAdNetworkClock::Update() {
  if (_network) _network->Tick(time().unscaledDeltaTime);
}
