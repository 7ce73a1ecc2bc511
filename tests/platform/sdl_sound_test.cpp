// The sound buffer on SDL's dummy driver, which takes data at the pace of
// real playback and throws it away.

#include "platform/sdl_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/kit/scoped_env.h"

namespace krv::platform {
namespace {

struct Cursors {
  std::uint32_t play = 0;
  std::uint32_t write = 0;
};

Cursors cursorsOf(SoundBuffer& buffer) {
  Cursors c;
  EXPECT_EQ(buffer.getCurrentPosition(c.play, c.write), kSoundOk);
  return c;
}

// 50 ms of 44,100 Hz stereo frames.
constexpr std::uint32_t kBytes = 8820;

TEST(SdlSound, ALoopingBufferThatSdlTakesFromAtThePlayCursor) {
  kit::ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "dummy");
  const std::unique_ptr<SoundBackend> backend = makeSdlSoundBackend();
  ASSERT_EQ(backend->create(), kSoundOk);
  EXPECT_EQ(backend->setCooperativeLevel(nullptr), kSoundOk);
  std::unique_ptr<SoundBuffer> primary;
  EXPECT_EQ(backend->createPrimaryBuffer(primary), kSoundUnsupported);
  EXPECT_FALSE(primary);
  std::unique_ptr<SoundBuffer> odd;
  EXPECT_EQ(backend->createStreamingBuffer(44100, kBytes + 2, odd), kSoundInvalidParam);

  std::unique_ptr<SoundBuffer> buffer;
  ASSERT_EQ(backend->createStreamingBuffer(44100, kBytes, buffer), kSoundOk);
  // Not yet playing: the cursors stand, the write cursor one call of SDL
  // (512 frames) beyond the play cursor.
  const Cursors first = cursorsOf(*buffer);
  EXPECT_EQ(first.play, 0u);
  EXPECT_EQ(first.write, 2048u);

  // A range round the end comes in two regions.
  SoundRegions regions;
  ASSERT_EQ(buffer->lock(8000, 1640, false, regions), kSoundOk);
  EXPECT_EQ(regions.firstBytes, 820u);
  EXPECT_EQ(regions.secondBytes, 820u);
  ASSERT_NE(regions.second, nullptr);
  EXPECT_EQ(regions.first - regions.second, 8000);
  EXPECT_EQ(buffer->unlock(regions), kSoundOk);
  EXPECT_EQ(buffer->lock(kBytes, 4, false, regions), kSoundInvalidParam);
  EXPECT_EQ(buffer->lock(0, kBytes + 4, false, regions), kSoundInvalidParam);

  ASSERT_EQ(buffer->play(), kSoundOk);
  // Within 2 s SDL has taken more than the whole buffer.
  std::uint32_t taken = 0;
  Cursors last = first;
  for (int i = 0; i < 200 && taken <= kBytes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Cursors now = cursorsOf(*buffer);
    EXPECT_EQ(now.play % 4, 0u);
    EXPECT_EQ(now.write, (now.play + 2048) % kBytes);
    taken += (now.play + kBytes - last.play) % kBytes;
    last = now;
  }
  EXPECT_GT(taken, kBytes);

  // Stopped, the cursors stand from the moment stop returns: watched for
  // 100 ms, in which SDL would have called for data eight times.
  ASSERT_EQ(buffer->stop(), kSoundOk);
  const Cursors stopped = cursorsOf(*buffer);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(cursorsOf(*buffer).play, stopped.play);
  EXPECT_EQ(buffer->restore(), kSoundOk);
}

}  // namespace
}  // namespace krv::platform
