/*
 * Runs FilmSound on a mixer of 100 frames a second, so each frame is 0.01 s. Each case builds a
 * fresh mixer and film sound, then plays a list of FilmSteps: push a block, render mixer frames,
 * read the clock, mark the end, or fill the mixer. Afterwards it checks the fed and mixed seconds
 * and the counters, and it checks that the film's voice leaves the mixer once the FilmSound is
 * destroyed. A second test checks the film's channel and gain on the mixed samples.
 */
#include "engine/audio/film_sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/audio/mixer_sources.h"

namespace halvex {
namespace {

// One thing done to a film sound playing on a mixer of 100 frames a second.
struct FilmStep {
  // The kind decides which fields count. Push uses track, rate, channels and frames. Render uses
  // frames. Clock uses t and expected.
  enum Kind { Push, Render, Clock, End, FillMixer } kind;
  int track = 0;
  std::uint32_t rate = 0;
  int channels = 0;
  std::uint32_t frames = 0;  // pushed or rendered
  double t = 0.0;
  double expected = 0.0;  // film time
};

// The helpers aggregate-initialize in field order and leave every later field at its default.
FilmStep push(int track, std::uint32_t rate, int channels, std::uint32_t frames) {
  return {FilmStep::Push, track, rate, channels, frames};
}
FilmStep renderFrames(std::uint32_t frames) { return {FilmStep::Render, 0, 0, 0, frames}; }
FilmStep clockAt(double t, double expected) { return {FilmStep::Clock, 0, 0, 0, 0, t, expected}; }
FilmStep end() { return {FilmStep::End}; }
// 48 voices that the film sound's voice cannot push aside.
FilmStep fillMixer() { return {FilmStep::FillMixer}; }

// Frames of 100 Hz sound are hundredths of a second.
TEST(FilmSound, ClockAndCounters) {
  // leadIn is subtracted from the played position. A track of -1 accepts whichever track comes
  // first. fed and mixed are in seconds.
  const struct {
    const char* name;
    double leadIn;
    int track;
    std::vector<FilmStep> steps;
    double fed;
    double mixed;
    std::uint32_t dropouts;
    std::uint32_t rejected;
  } cases[] = {
      {"before the first block: the wall time, never less than before", 0.12, -1,
       {clockAt(0.5, 0.5), clockAt(0.25, 0.5), clockAt(1.0, 1.0)}, 0, 0, 0, 0},
      {"the played position less the lead-in, and never below 0", 0.12, -1,
       {push(0, 100, 1, 100), renderFrames(10), clockAt(5.0, 0.0), renderFrames(20), clockAt(5.1, 0.18)}, 1.0, 0.3,
       0, 0},
      {"the first track chosen; other tracks, rates and channel counts rejected", 0.0, -1,
       {push(2, 100, 1, 10), push(1, 100, 1, 10), push(2, 200, 1, 10), push(2, 100, 2, 10), push(2, 100, 1, 0),
        push(2, 100, 3, 10), push(2, 0, 1, 10), push(2, 100, 1, 10)},
       0.2, 0, 0, 3},
      {"a given track; the clock stays on the wall time until it comes", 0.0, 1,
       {push(0, 100, 1, 10), clockAt(0.3, 0.3), push(1, 100, 2, 50), renderFrames(25), clockAt(0.4, 0.3),
        renderFrames(10), clockAt(0.5, 0.35)},
       0.5, 0.35, 0, 1},
      {"after the end, blocks change nothing", 0.0, -1,
       {push(0, 100, 1, 10), end(), push(0, 100, 1, 10), push(5, 100, 1, 10)}, 0.1, 0, 0, 0},
      {"running dry counts dropouts; the clock follows what was played", 0.0, -1,
       {push(0, 100, 1, 20), renderFrames(30), clockAt(1.0, 0.19), renderFrames(10), push(0, 100, 1, 10),
        renderFrames(5), clockAt(1.1, 0.24)},
       0.3, 0.24, 2, 0},
      {"drained: one reading from the position, then the wall time passed in", 0.0, -1,
       {push(0, 100, 1, 20), end(), renderFrames(30), clockAt(1.0, 0.2), clockAt(1.5, 0.7), clockAt(1.2, 0.7),
        clockAt(2.0, 1.2)},
       0.2, 0.2, 0, 0},
      {"a refused voice: wall time from the first reading on", 0.0, -1,
       {fillMixer(), clockAt(1.0, 1.0), push(0, 100, 1, 10), renderFrames(10), clockAt(2.0, 1.0), clockAt(3.5, 1.5)},
       0.1, 0, 0, 0},
  };
  // Every case gets a new mixer, so voices started by one case, including the 48 fill voices,
  // never reach the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(100);
    std::uint32_t filmVoice = 0;
    {
      FilmSound film(mixer, c.leadIn, c.track, 1.0f);
      for (const FilmStep& step : c.steps) {
        switch (step.kind) {
          case FilmStep::Push: {
            // Every sample has the value 100. The vector is sized for mono, or for stereo when
            // channels is 2.
            const Samples samples(std::size_t{step.frames} * (step.channels == 2 ? 2 : 1), 100);
            film.push(PcmBlock{step.track, step.rate, step.channels, samples.data(), step.frames, 0.0});
            break;
          }
          case FilmStep::Render:
            render(mixer, step.frames);
            break;
          case FilmStep::Clock:
            // A tolerance of 1e-9 absorbs floating-point error in the seconds computed from frame
            // counts.
            EXPECT_NEAR(film.clock(step.t), step.expected, 1e-9) << step.t;
            break;
          case FilmStep::End:
            film.markEnded();
            break;
          case FilmStep::FillMixer:
            // Fills the mixer with 48 looping music voices, so the film sound's voice that follows
            // is refused.
            for (int i = 0; i < 48; ++i) mixer.playClip(clipOf(100, 1, {1}), on(SoundChannel::Music, true));
            break;
        }
      }
      EXPECT_NEAR(film.secondsFed(), c.fed, 1e-9);
      EXPECT_NEAR(film.secondsMixed(), c.mixed, 1e-9);
      EXPECT_EQ(film.dropouts(), c.dropouts);
      EXPECT_EQ(film.rejectedBlocks(), c.rejected);
      // The id is read while the film sound still exists, then checked against the mixer after the
      // scope ends.
      filmVoice = film.voiceId();
    }
    // Its voice ends with the film sound.
    for (const std::uint32_t id : mixer.voiceIds()) EXPECT_NE(id, filmVoice);
  }
}

TEST(FilmSound, PlaysItsBlocksOnTheFilmChannel) {
  Mixer mixer(100);
  // With effects muted, any sound that still comes out cannot be on the effects channel.
  mixer.setChannelGain(SoundChannel::Effects, 0.0f);
  FilmSound film(mixer, 0.0, -1, 0.5f);
  const Samples samples = {100, -200, 300, 400, 0, 0};
  film.push(PcmBlock{3, 100, 2, samples.data(), 3, 0.0});
  EXPECT_TRUE(mixer.isPlaying(film.voiceId()));
  // Two of the three stereo frames are rendered, and the 0.5 gain halves each sample: 100 becomes
  // 50 and -200 becomes -100.
  EXPECT_EQ(render(mixer, 2), (Samples{50, -100, 150, 200}));
}

}  // namespace
}  // namespace halvex
