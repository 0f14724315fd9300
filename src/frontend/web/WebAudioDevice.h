#pragma once
// The speaker in a browser: a Web Audio context at the game's rate (the browser
// resamples for the hardware), fed blocks of frames as buffer sources started at times
// on the context's clock. Browsers let a context play only after a user gesture, so
// the page's first touch, click or key resumes it; until then its clock reads negative.
#include "engine/IQueuedAudioDevice.h"

namespace webfront {

class WebAudioDevice : public engine::IQueuedAudioDevice {
 public:
  WebAudioDevice() = default;
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  bool Open(int sampleRate, std::string& why) override;
  double Clock() override;
  void Queue(const float* samples, std::size_t frames, double when) override;

 private:
  bool _open = false;
};

}  // namespace webfront
