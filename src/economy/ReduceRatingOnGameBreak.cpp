#include "economy/ReduceRatingOnGameBreak.h"

ReduceRatingOnGameBreak::ReduceRatingOnGameBreak(Quarnel::Currency::CurrencyManager& currencyManager,
                                                 const Economy& economy, engine::Event<StopType>& gameStopped)
    : _currencyManager(currencyManager), _economy(economy), _gameStopped(gameStopped) {}

void ReduceRatingOnGameBreak::Start() {
  _rating = _currencyManager.GetCurrency("Rating");
  _subscription = _gameStopped.Subscribe([this](StopType type) { OnGameStopped(type); });
}

// The full penalty is asked for even when the rating is lower: any floor is the
// rating's own decorators' business.
void ReduceRatingOnGameBreak::OnGameStopped(StopType type) {
  if (type != StopType::Break || !_rating) return;
  _rating->Spend(static_cast<float>(_economy.RatingLoseAmount()));
}
