#pragma once
// Two fixed tuning amounts of the economy.

class Economy {
 public:
  struct Settings {
    int AddCurrencyAmount = 175;  // soft currency for watching an advertisement in the store
    int RatingLoseAmount = 5;     // rating taken when a match is broken off
  };

  Economy() = default;
  explicit Economy(Settings settings)
      : _addCurrencyAmount(settings.AddCurrencyAmount), _ratingLoseAmount(settings.RatingLoseAmount) {}

  int AddCurrencyAmount() const { return _addCurrencyAmount; }
  int RatingLoseAmount() const { return _ratingLoseAmount; }

 private:
  int _addCurrencyAmount = 175;
  int _ratingLoseAmount = 5;
};
