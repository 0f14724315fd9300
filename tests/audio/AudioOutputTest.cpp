/*
 * Checks AudioOutput on two devices that give no sound: one that fails to start, which must leave
 * a single warning, and the null device, which must log no warning or error.
 */
#include <gtest/gtest.h>

#include "audio/AudioOutput.h"
#include "engine/IAudioDevice.h"
#include "engine/Log.h"

namespace {

class MissingDevice : public engine::IAudioDevice {
 public:
  bool Start(engine::IAudioSource&, std::string& why) override {
    ++starts;
    why = "no sound card";
    return false;
  }
  void Stop() override { ++stops; }
  int starts = 0;
  int stops = 0;
};

int Lines(const engine::LogCapture& log, engine::LogLevel level) {
  int count = 0;
  // The comparison adds 1 when the level matches and 0 otherwise.
  for (const auto& record : log.Records()) count += record.level == level;
  return count;
}

}  // namespace

TEST(AudioOutput, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
  engine::LogCapture log;
  MissingDevice device;
  {
    // The inner scope destroys the output before the counts are read, so a stray Stop from its
    // destructor would show.
    AudioOutput output(device);
    output.WaitUntilStarted();
    EXPECT_TRUE(output.IsSilent());
    ASSERT_NE(output.Player(), nullptr) << "the game may play; nothing is heard";
    output.Player()->Play(SoundEffect::Win);
  }
  EXPECT_EQ(device.starts, 1);
  EXPECT_EQ(device.stops, 0) << "nothing was started, so nothing is stopped";
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Records()[0].text, "[Audio] no audio device (no sound card): the game runs silently");
}

TEST(AudioOutput, TheHeadlessNullDeviceIsSilentWithoutAWord) {
  engine::LogCapture log;
  engine::NullAudioDevice device;
  AudioOutput output(device);
  output.WaitUntilStarted();
  EXPECT_TRUE(output.IsSilent());
  // Unlike a device that failed to start, this one leaves no player at all.
  EXPECT_EQ(output.Player(), nullptr);
  EXPECT_EQ(Lines(log, engine::LogLevel::Warning) + Lines(log, engine::LogLevel::Error), 0);
}
