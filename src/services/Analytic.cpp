/*
 * Forwards game events to the SDK. The map form becomes a list in key order and goes through the
 * list form, which strips repeated keys before reporting.
 */
#include "services/Analytic.h"

void Analytic::Send(const std::string& eventName) {
  if (_sdk) _sdk->ReportEvent(eventName);
}

void Analytic::Send(const std::string& eventName, const std::map<std::string, AnalyticsValue>& args) {
  Send(eventName, AnalyticsParams(args.begin(), args.end()));
}

// A key given twice keeps its last value, as a map would.
void Analytic::Send(const std::string& eventName, const AnalyticsParams& args) {
  if (!_sdk) return;
  AnalyticsParams unique;
  for (const auto& [key, value] : args) {
    bool replaced = false;
    // A repeated key keeps its first position and takes the newer value: a=1, b=2, a=3 goes out as
    // a=3, b=2.
    for (auto& entry : unique)
      if (entry.first == key) {
        entry.second = value;
        replaced = true;
      }
    if (!replaced) unique.emplace_back(key, value);
  }
  _sdk->ReportEvent(eventName, unique);
}

void Analytic::SendBufferForce() {
  if (_sdk) _sdk->SendEventsBuffer();
}
