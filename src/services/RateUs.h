#pragma once
// Decides when the player is asked to rate the game and records the answer: the
// game's own prompt (UIRateUs) opens on Requested; a rating at or above the border
// opens the store page. Gated by constraint counters the game feeds, a cooldown in
// days since the prompt last closed (local wall clock), and whether this version
// was already rated.
#include <map>
#include <string>
#include <utility>

#include "engine/Event.h"
#include "engine/IUrlOpener.h"
#include "engine/IWallClock.h"
#include "engine/Prefs.h"
#include "match/AnalyticEvents.h"
#include "match/IAnalytics.h"
#include "match/IRateUs.h"
#include "services/RateUsSettings.h"

class RateUs : public IRateUs {
 public:
  static constexpr const char* LAST_TIMESTAMP_KEY = "rate_last_timestamp";
  static constexpr const char* WAS_RATED_KEY = "rate_was_rated";
  static constexpr const char* VERSION_KEY = "rate_version";
  static constexpr const char* CONSTRAINT_PREFIX = "rate_";
  static constexpr const char* RATE_EVENT = AnalyticEvents::RATE_US;

  struct Services {
    engine::Prefs& Prefs;
    engine::Ref<engine::IWallClock> Clock;
    engine::Ref<engine::IUrlOpener> Browser;
    engine::Ref<IAnalytics> Analytics;
    std::string AppVersion;
  };
  RateUs(const RateUsSettings& settings, Services services);

  engine::Event<> Requested;
  engine::Event<> Closed;

  bool CanShow() const override { return CheckRated(); }
  int EstimateOnOpen() const { return _estimateOnOpen; }
  void TryRequest(const std::string& placement) override;
  void Request(const std::string& placement) override;
  void HandleConstraint(const std::string& constraintId, int amount) override;
  void Rate(int amount);
  void Close();

  int ConstraintCount(const std::string& id) const;
  bool IsOpen() const { return _isOpen; }

 private:
  void LoadConstraints();
  bool CheckRated() const;
  bool CheckDate() const;
  bool CheckConstrains() const;
  bool CheckConstraint(const std::string& id) const;
  void RaiseClose();
  void TransferToStore();
  void SendRateEvent(int result);
  void Write(const std::string& message) const;

  int _estimateOnOpen = 0;
  int _positiveEstimateBorder = 4;
  bool _isDebug = true;
  std::vector<Constraint> _constraints;
  int _cooldownBetweenShowingsInDays = 0;
  bool _showAgainAfterApplicationUpdate = false;
  std::string _storeUrl;
  std::string _placement;
  std::map<std::string, std::pair<int, Constraint>> _constraintsLib;
  Services _services;
  bool _isOpen = false;
};
