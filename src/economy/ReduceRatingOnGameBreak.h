#pragma once
// Takes rating away each time the player breaks off a match.
#include "economy/CurrencyManager.h"
#include "economy/Economy.h"
#include "engine/Event.h"
#include "match/StopType.h"

class ReduceRatingOnGameBreak {
 public:
  // `gameStopped` is the match controller's event; the component listens from Start.
  ReduceRatingOnGameBreak(Quarnel::Currency::CurrencyManager& currencyManager, const Economy& economy,
                          engine::Event<StopType>& gameStopped);
  void Start();

 private:
  void OnGameStopped(StopType type);

  Quarnel::Currency::CurrencyManager& _currencyManager;
  const Economy& _economy;
  engine::Event<StopType>& _gameStopped;
  Quarnel::Currency::Currency* _rating = nullptr;
  engine::Subscription _subscription;
};
