/*
 * Declares how the attribution SDK is started and gives a local implementation that keeps the
 * values it receives in memory. InitSdk has to come before StartSdk, because the local start looks
 * at the stored key and app id.
 */
#pragma once
// The attribution SDK's start-up operations.
#include <string>

#include "engine/Ref.h"

class IAttributionSdk : public engine::Object {
 public:
  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  virtual void StartSdk() = 0;
  virtual void SetIsDebug(bool isDebug) = 0;
};

// On this machine: it only remembers that it was started.
class LocalAttributionSdk : public IAttributionSdk {
 public:
  void InitSdk(const std::string& devKey, const std::string& appId) override {
    _devKey = devKey;
    _appId = appId;
  }
  // Judged once, at this call: an empty key or app id leaves it not started, and a later InitSdk
  // does not change that until StartSdk is called again.
  void StartSdk() override { _started = !_devKey.empty() && !_appId.empty(); }
  void SetIsDebug(bool isDebug) override { _isDebug = isDebug; }
  bool Started() const { return _started; }
  bool IsDebug() const { return _isDebug; }

 private:
  std::string _devKey, _appId;
  bool _started = false;
  bool _isDebug = false;
};
