#include "game/RandomStreamsGuard.h"

#include "economy/MetaConfig.h"
#include "engine/Random.h"

RandomStreamsGuard::RandomStreamsGuard(MetaConfig* balance)
    : _engine(engine::Random::Generator()), _balance(balance) {
  if (_balance) _balanceStream = _balance->Generator();
}

RandomStreamsGuard::~RandomStreamsGuard() {
  engine::Random::Generator() = _engine;
  if (_balance) _balance->Generator() = _balanceStream;
}
