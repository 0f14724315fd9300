#pragma once
// What the match controller needs from analytics.
#include <string>

#include "engine/Ref.h"
#include "match/AnalyticsParams.h"

class IAnalytics : public engine::Object {
 public:
  virtual void Send(const std::string& eventName, const AnalyticsParams& args) = 0;
  // Transmit the buffered events now.
  virtual void SendBufferForce() = 0;
};
