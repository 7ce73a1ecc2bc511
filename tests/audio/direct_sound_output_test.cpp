/*
 * Runs DirectSoundOutput against the fake backend, whose shared state each test sets before a call
 * and reads after it. The first test makes each checked opening call fail in turn. The second
 * opens with cursors and a failing primary format already set. The third drives one output and one
 * mixer through an ordered table of refills, where every step sets the cursors and failure fields
 * and then checks only what changed during that step: bytes written, where the lock began, the
 * write position, dropouts and restores.
 */
#include "engine/audio/direct_sound_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/audio/fake_sound_backend.h"
#include "tests/audio/mixer_sources.h"

namespace halvex {
namespace {

using krv::platform::kSoundFailed;
using krv::platform::kSoundInvalidParam;
using krv::platform::kSoundNoDriver;

// Every call of the opening that is checked fails in turn: the output is
// not made and whatever was made is released. A failing format of the
// primary buffer is only said.
TEST(DirectSoundOutput, OpeningFailures) {
  // Each case names one call, a function that sets that call's failing result on the state, and
  // the exception text the constructor must throw, with the result printed in hex.
  const struct {
    const char* name;
    void (*fail)(FakeSoundState&);
    const char* error;
  } cases[] = {
      {"device", [](FakeSoundState& s) { s.createResult = kSoundNoDriver; },
       "DirectSound: DirectSoundCreate8 fehlgeschlagen (HRESULT 0x88780078)"},
      {"cooperative level", [](FakeSoundState& s) { s.levelResult = kSoundInvalidParam; },
       "DirectSound: SetCooperativeLevel fehlgeschlagen (HRESULT 0x80070057)"},
      {"buffer", [](FakeSoundState& s) { s.bufferResult = kSoundFailed; },
       "DirectSound: CreateSoundBuffer fehlgeschlagen (HRESULT 0x80004005)"},
      {"silencing lock", [](FakeSoundState& s) { s.wholeLockResult = kSoundFailed; },
       "DirectSound: Lock fehlgeschlagen (HRESULT 0x80004005)"},
      {"play", [](FakeSoundState& s) { s.playResult = kSoundFailed; },
       "DirectSound: Play fehlgeschlagen (HRESULT 0x80004005)"},
      {"position", [](FakeSoundState& s) { s.positionResult = kSoundFailed; },
       "DirectSound: GetCurrentPosition fehlgeschlagen (HRESULT 0x80004005)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for every case, so the alive flags and counters of one case cannot leak into
    // the next.
    auto state = std::make_shared<FakeSoundState>();
    // Offering a primary buffer makes the opening also create one, so the release check below
    // covers that buffer as well.
    state->primaryOffered = true;
    c.fail(*state);
    try {
      DirectSoundOutput output(fakeBackend(state), nullptr, 44100);
      // Reached only if the constructor returned, which means the failing call did not stop the
      // opening.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    // By this point the constructor has thrown, so the backend and every buffer it made, the
    // primary buffer included, must already be gone.
    EXPECT_FALSE(state->backendAlive);
    EXPECT_EQ(state->buffersAlive, 0);
  }
}

TEST(DirectSoundOutput, OpenedSilentAndPlayingFromTheWriteCursor) {
  auto state = std::make_shared<FakeSoundState>();
  state->primaryOffered = true;
  // A primary format failure only writes a line to stderr, checked after the block, and the
  // opening still goes on.
  state->setFormatResult = kSoundFailed;
  state->play = 0;
  // The output starts its own write position at the device's write cursor, which is 2048 here.
  state->write = 2048;
  testing::internal::CaptureStderr();
  {
    DirectSoundOutput output(fakeBackend(state), nullptr, 44100);
    // 44100 frames of 4 bytes make 176400 bytes a second, so half a second is 88200. The lead is
    // 0.12 s, which gives 5292 frames times 4, or 21168.
    EXPECT_EQ(output.bufferBytes(), 88200u);  // half a second
    EXPECT_EQ(output.leadBytes(), 21168u);    // 120 ms
    EXPECT_EQ(output.writePosition(), 2048u);
    EXPECT_TRUE(state->playing);
    // The fake fills a new buffer with 0x5A, so all zeros means the whole-buffer lock wrote
    // silence over every byte.
    EXPECT_EQ(state->bytes, std::vector<std::uint8_t>(88200, 0));
    EXPECT_EQ(state->buffersAlive, 2);  // the primary buffer too
  }
  // The block has ended, so the output is already destroyed and its stderr line can be read in
  // full.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ton: Format des primären Puffers fehlgeschlagen (HRESULT 0x80004005), Ausgabe läuft trotzdem\n");
  EXPECT_FALSE(state->backendAlive);
  EXPECT_EQ(state->buffersAlive, 0);
}

// One output at 1,000 frames a second: a buffer of 2,000 bytes, a lead of
// 480 bytes (a quarter of it 120), opened with the cursors at 0 and 40. The
// mixer plays frames of the values 1, 2, 3, … so what lands where shows.
TEST(DirectSoundOutput, RefillFollowsTheCursors) {
  auto state = std::make_shared<FakeSoundState>();
  state->write = 40;
  // 1000 frames of 4 bytes a second: half a second is 2000 bytes, and the 0.12 s lead is 120
  // frames or 480 bytes.
  DirectSoundOutput output(fakeBackend(state), nullptr, 1000);
  ASSERT_EQ(output.bufferBytes(), 2000u);
  ASSERT_EQ(output.leadBytes(), 480u);
  Mixer mixer(1000);
  Samples ramp(4000);
  // Sample values start at 1, so no written frame is 0 and the ramp's next value shows where the
  // output continued.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i + 1);
  // A return of 0 would mean the clip was not started.
  ASSERT_NE(mixer.playClip(clipOf(1000, 1, ramp), on(SoundChannel::Effects)), 0u);

  // The steps run in order on the same output. The cursors and the expected write position of each
  // step build on the step before. Outside the special cases the fill target is the play cursor
  // plus 480, taken modulo 2000. For example, play at 200 gives a target of 680, so the step
  // writes 100 bytes from 580.
  const struct {
    const char* name;
    std::uint32_t play;
    std::uint32_t write;
    // A step's aggregate initializer lists values in field order, and any fields it leaves out
    // keep these defaults.
    bool lost = false;
    bool restoreFails = false;
    bool lostAtLock = false;
    SoundResult lockResult = 0;
    SoundResult positionResult = 0;
    std::uint32_t bytes = 0;  // written
    std::int64_t from = -1;   // where the last lock began; -1: no lock
    std::uint32_t writePosition = 0;
    std::uint32_t dropouts = 0;
    const char* error = "";
  } steps[] = {
      {"the first refill: the cursors moved since the opening, no dropout", 100, 140,
       false, false, false, 0, 0, 440, 140, 580, 0},
      {"a steady step tops up to the lead", 200, 240, false, false, false, 0, 0, 100, 580, 680, 0},
      {"nothing is due while the cursors stand", 200, 240, false, false, false, 0, 0, 0, -1, 680, 0},
      {"playback overtook the written data", 660, 700, false, false, false, 0, 0, 440, 700, 1140, 1},
      {"a position that makes no sense", 1500, 1540, false, false, false, 0, 0, 440, 1540, 1980, 2},
      {"a range round the end: two regions", 1600, 1640, false, false, false, 0, 0, 100, 1980, 80, 2},
      {"a write cursor far ahead: a quarter of the lead beyond it", 1700, 80,
       false, false, false, 0, 0, 120, 80, 200, 2},
      {"a lost buffer is restored, played and read again", 1800, 1840, true, false, false, 0, 0, 80, 200, 280, 2},
      {"a restore that fails ends the refill quietly", 1880, 1920, true, true, false, 0, 0, 0, -1, 280, 2},
      {"a buffer lost at the lock is restored and locked again", 1880, 1920,
       false, false, true, 0, 0, 80, 280, 360, 2},
      {"a lock that fails", 1960, 0, false, false, false, kSoundFailed, 0, 0, 360, 360, 2,
       "DirectSound: Lock fehlgeschlagen (HRESULT 0x80004005)"},
      {"a position that cannot be read (a device gone)", 1960, 0, false, false, false, 0, kSoundFailed, 0, -1, 360, 2,
       "DirectSound: GetCurrentPosition fehlgeschlagen (HRESULT 0x80004005)"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    state->play = s.play;
    state->write = s.write;
    state->lost = s.lost;
    state->restoreFails = s.restoreFails;
    state->lostAtLock = s.lostAtLock;
    state->lockResult = s.lockResult;
    state->positionResult = s.positionResult;
    // Counters are read before the step, so the checks below compare only what this one refill
    // did.
    const int locksBefore = state->rangeLocks;
    const int restoresBefore = state->restores;
    const std::uint64_t framesBefore = output.framesOutput();
    std::string error;
    try {
      output.refill(mixer);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, s.error);
    // Each stereo 16-bit frame is 4 bytes, so frames output times 4 equals the bytes written.
    EXPECT_EQ((output.framesOutput() - framesBefore) * 4, s.bytes);
    // The lock offset counts only if a range lock happened during this step. Otherwise the
    // expected value is -1.
    EXPECT_EQ(state->rangeLocks > locksBefore ? std::int64_t{state->lastLockOffset} : -1, s.from);
    EXPECT_EQ(output.writePosition(), s.writePosition);
    EXPECT_EQ(output.dropouts(), s.dropouts);
    // A restore must happen exactly in the steps that lose the buffer, whether while reading the
    // position or at the lock.
    EXPECT_EQ(state->restores > restoresBefore, s.lost || s.lostAtLock);
    // Playback stays on after every step, including the steps where a call fails.
    EXPECT_TRUE(state->playing);
  }

  // The frames run on from the buffer's last frame to its first.
  EXPECT_EQ(state->sampleAt(1996) + 1, state->sampleAt(0));
  // Offset 2 is the right sample of frame 0. The mono clip lands on both channels.
  EXPECT_EQ(state->sampleAt(0), state->sampleAt(2));  // a mono source on both sides
}

}  // namespace
}  // namespace halvex
