#include "audio/AudioOutput.h"

#include "audio/Mixer.h"
#include "audio/SoundBank.h"
#include "engine/Log.h"

AudioOutput::AudioOutput(engine::IAudioDevice& device) : _device(device) {
  if (device.IsNull()) return;
  _bank = std::make_unique<SoundBank>(engine::IAudioDevice::SAMPLE_RATE);
  _mixer = std::make_unique<Mixer>(*_bank);
  std::string why;
  if (device.Start(*_mixer, why)) return;
  if (why.empty()) why = "no reason given";
  engine::Log::Warning(SOURCE, "no audio device (" + why + "): the game runs silently");
  _mixer.reset();
  _bank.reset();
}

AudioOutput::~AudioOutput() {
  if (_mixer) _device.Stop();
}

ISoundPlayer* AudioOutput::Player() { return _mixer.get(); }
