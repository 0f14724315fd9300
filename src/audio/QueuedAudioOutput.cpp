#include "audio/QueuedAudioOutput.h"

#include <cmath>
#include <utility>

#include "audio/AudioOutput.h"
#include "audio/Mixer.h"
#include "audio/SoundBank.h"

QueuedAudioOutput::QueuedAudioOutput(engine::IQueuedAudioDevice& device)
    : _device(device),
      _mixer(std::make_unique<Mixer>(SAMPLE_RATE)),
      _schedule(SAMPLE_RATE, BLOCK_FRAMES, LEAD_SECONDS),
      _block(static_cast<size_t>(BLOCK_FRAMES) * engine::IAudioSource::CHANNELS) {
  std::string why;
  _open = _device.Open(SAMPLE_RATE, why);
  if (!_open) AudioOutput::ReportNoDevice(std::move(why));
}

QueuedAudioOutput::~QueuedAudioOutput() = default;

ISoundPlayer* QueuedAudioOutput::Player() { return _mixer.get(); }

void QueuedAudioOutput::Pump() {
  if (!_open) return;
  double now = _device.Clock();
  if (now < 0 || !std::isfinite(now)) {
    // Nothing plays: what the game played meanwhile is dropped, not heard in one burst later.
    if (!_bank) _mixer->Render(_block.data(), 0);
    return;
  }
  if (!_bank) {
    _bank = std::make_unique<SoundBank>(SAMPLE_RATE);
    _mixer->Attach(*_bank);
    now = _device.Clock();  // composing takes a while: the clock has moved on
  }
  for (double start : _schedule.Due(now)) {
    _mixer->Render(_block.data(), BLOCK_FRAMES);
    _device.Queue(_block.data(), BLOCK_FRAMES, start);
  }
}
