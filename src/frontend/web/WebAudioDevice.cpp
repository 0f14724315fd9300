/*
 * Plays blocks of interleaved stereo floats through Web Audio. The C++ methods are thin guards
 * around JavaScript functions that keep their state in Module.tarvoAudio, a single slot for the
 * page. Open creates the context and the gesture listeners; after that the caller reads Clock and
 * gives Queue start times on that same clock. A negative Clock means there is no running time to
 * schedule against, whether Open has not succeeded or the context is still suspended.
 */
#include "frontend/web/WebAudioDevice.h"

#include <emscripten.h>

#include <cstdlib>

namespace webfront {

namespace {

// 1 when the context exists; otherwise 0, with the reason in a malloc'd string at `why`.
// The debug hook reads Module.tarvoAudio: the context, the blocks queued so far and the
// last one's loudest sample.
EM_JS(int, tarvo_audio_open, (int rate, char** why), {
  var Context = window.AudioContext || window.webkitAudioContext;
  var fail = function (text) {
    // lengthBytesUTF8 leaves out the terminating NUL, hence the + 1. The block belongs to the
    // caller: Open copies it into a string and frees it.
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    // `why` is a byte address while HEAPU32 counts 4-byte words, so it is shifted by 2.
    HEAPU32[why >> 2] = out;
    return 0;
  };
  if (!Context) return fail("this browser has no Web Audio");
  var context;
  try { context = new Context({ sampleRate: rate }); } catch (e) { return fail(String(e && e.message || e)); }
  var audio = Module.tarvoAudio = { context: context, blocks: 0, peak: 0 };
  var events = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
  var resume = function () {
    // The listeners stay after the first success, so a context that is suspended later is resumed
    // by the next gesture.
    if (context.state === 'running') return;
    context.resume().catch(function () {});  // refused: the next gesture asks again
  };
  events.forEach(function (name) { window.addEventListener(name, resume, true); });
  audio.stop = function () { events.forEach(function (name) { window.removeEventListener(name, resume, true); }); };
  return 1;
});

EM_JS(double, tarvo_audio_clock, (), {
  var audio = Module.tarvoAudio;
  return audio && audio.context.state === 'running' ? audio.context.currentTime : -1;
});

// Interleaved stereo frames at `samples` into a buffer source started at `when`.
EM_JS(void, tarvo_audio_queue, (const float* samples, int frames, double when), {
  var audio = Module.tarvoAudio;
  if (!audio) return;
  var context = audio.context;
  var buffer = context.createBuffer(2, frames, context.sampleRate);
  var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
  var base = samples >> 2, peak = 0;
  for (var i = 0; i < frames; ++i) {
    // Frame i has its left sample at 2i and its right at 2i + 1: frame 3 reads floats 6 and 7. The
    // samples are copied here, so the caller may reuse its memory once the call returns.
    left[i] = HEAPF32[base + 2 * i];
    right[i] = HEAPF32[base + 2 * i + 1];
    peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
  }
  audio.peak = peak;
  var source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start(when);
  ++audio.blocks;
});

EM_JS(void, tarvo_audio_close, (), {
  var audio = Module.tarvoAudio;
  if (!audio) return;
  audio.stop();
  audio.context.close().catch(function () {});
  Module.tarvoAudio = null;
});

}  // namespace

WebAudioDevice::~WebAudioDevice() {
  if (_open) tarvo_audio_close();
}

bool WebAudioDevice::Open(int sampleRate, std::string& why) {
  char* reason = nullptr;
  // On success `reason` stays null, and `why` is then left as the caller passed it.
  _open = tarvo_audio_open(sampleRate, &reason) == 1;
  if (reason) {
    why = reason;
    std::free(reason);
  }
  return _open;
}

double WebAudioDevice::Clock() { return _open ? tarvo_audio_clock() : -1; }

void WebAudioDevice::Queue(const float* samples, std::size_t frames, double when) {
  // An empty block is dropped here because createBuffer throws for a length of zero.
  if (_open && frames > 0) tarvo_audio_queue(samples, static_cast<int>(frames), when);
}

}  // namespace webfront
