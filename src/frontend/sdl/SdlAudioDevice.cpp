/*
 * Opens the default output device and lets SDL's callback pull samples straight from the engine's
 * source. Start gives SDL a bare pointer to the source, so the source must stay alive until Stop
 * or the destructor has closed the device.
 */
#include "frontend/sdl/SdlAudioDevice.h"

#include <cstring>

namespace frontend {

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

bool SdlAudioDevice::Start(engine::IAudioSource& source, std::string& why) {
  // Closes the device of an earlier Start, so no more than one is open.
  Stop();
  if (!_subsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  _subsystem = true;
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = SAMPLE_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = engine::IAudioSource::CHANNELS;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = &source;
  SDL_AudioSpec got;
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);  // no changes allowed: SDL converts
  if (_device == 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL opens devices paused; the 0 sets the callback going.
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlAudioDevice::Stop() {
  // Closing waits for a callback under way, so the source is free once this returns.
  if (_device != 0) SDL_CloseAudioDevice(_device);
  _device = 0;
}

void SdlAudioDevice::Callback(void* source, Uint8* stream, int bytes) {
  // With stereo floats a frame is 8 bytes, so 8192 bytes make 1024 frames.
  auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * engine::IAudioSource::CHANNELS);
  // Silence first, for whatever part of the buffer the source leaves unwritten.
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  static_cast<engine::IAudioSource*>(source)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace frontend
