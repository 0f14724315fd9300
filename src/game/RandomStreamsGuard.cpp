/*
 * Copies the generators' states on construction and assigns them back on destruction; without a
 * balance, only the simulation stream is handled.
 */
#include "game/RandomStreamsGuard.h"

#include "economy/MetaConfig.h"

RandomStreamsGuard::RandomStreamsGuard(engine::Random& simulation, MetaConfig* balance)
    : _simulation(simulation), _simulationState(simulation), _balance(balance) {
  if (_balance) _balanceStream = _balance->Generator();
}

RandomStreamsGuard::~RandomStreamsGuard() {
  _simulation = _simulationState;
  if (_balance) _balance->Generator() = _balanceStream;
}
