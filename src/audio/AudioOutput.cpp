/*
 * Starts the device and then builds the sound bank on a separate thread, so the constructor waits
 * for neither. With a null device there is no mixer and no thread, and Player() returns null.
 */
#include "audio/AudioOutput.h"

#include <utility>

#include "audio/Mixer.h"
#include "audio/SoundBank.h"
#include "engine/Log.h"

AudioOutput::AudioOutput(engine::IAudioDevice& device) : _device(device) {
  if (device.IsNull()) return;
  _mixer = std::make_unique<Mixer>(engine::IAudioDevice::SAMPLE_RATE);
  _starter = std::thread([this] { Start(); });
}

void AudioOutput::Start() {
  std::string why;
  _deviceStarted = _device.Start(*_mixer, why);
  if (!_deviceStarted) {
    ReportNoDevice(std::move(why));
    return;
  }
  _bank = std::make_unique<SoundBank>(engine::IAudioDevice::SAMPLE_RATE, &_quitting);
  if (_quitting.load()) return;
  _mixer->Attach(*_bank);
  _heard.store(true);
}

AudioOutput::~AudioOutput() {
  _quitting.store(true);
  // _quitting is set before this join so that Start() can leave without attaching the bank;
  // _deviceStarted is read after it, when Start() can no longer change it.
  WaitUntilStarted();
  if (_deviceStarted) _device.Stop();
}

void AudioOutput::WaitUntilStarted() {
  if (_starter.joinable()) _starter.join();
}

ISoundPlayer* AudioOutput::Player() { return _mixer.get(); }

void AudioOutput::ReportNoDevice(std::string why) {
  if (why.empty()) why = "no reason given";
  engine::Log::Warning(SOURCE, "no audio device (" + why + "): the game runs silently");
}
