#pragma once
// The one way the game reports analytics events: a name and a few parameters,
// handed to the analytics SDK. Without an SDK every call does nothing.
#include <map>
#include <string>

#include "match/IAnalytics.h"
#include "services/IAnalyticsSdk.h"

class Analytic : public IAnalytics {
 public:
  explicit Analytic(engine::Ref<IAnalyticsSdk> sdk = {}) : _sdk(std::move(sdk)) {}

  void Send(const std::string& eventName);
  void Send(const std::string& eventName, const std::map<std::string, AnalyticsValue>& args);
  // The pairs in their order (keys unique); most senders use this form.
  void Send(const std::string& eventName, const AnalyticsParams& args) override;
  void SendBufferForce() override;

 private:
  engine::Ref<IAnalyticsSdk> _sdk;
};
