#pragma once
// Remembers every address the game asked to open (the headless state line shows
// them) and hands it on to the platform when one is given (the window's browser).
#include <functional>
#include <string>
#include <vector>

#include "engine/IUrlOpener.h"

namespace engine {

class RecordingUrlOpener : public IUrlOpener {
 public:
  using Opener = std::function<void(const std::string&)>;
  explicit RecordingUrlOpener(Opener platform = {}) : _platform(std::move(platform)) {}

  void OpenUrl(const std::string& url) override {
    _opened.push_back(url);
    if (_platform) _platform(url);
  }
  const std::vector<std::string>& Opened() const { return _opened; }

 private:
  Opener _platform;
  std::vector<std::string> _opened;
};

}  // namespace engine
