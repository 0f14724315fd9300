#pragma once
// The operations of the analytics SDK the game reports to.
#include <string>

#include "engine/Ref.h"
#include "match/AnalyticsParams.h"

class IAnalyticsSdk : public engine::Object {
 public:
  virtual void ReportEvent(const std::string& eventName) = 0;
  virtual void ReportEvent(const std::string& eventName, const AnalyticsParams& params) = 0;
  virtual void SendEventsBuffer() = 0;
};
