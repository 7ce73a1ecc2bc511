/*
 * Checks the mixer from outside: each test makes a Mixer, starts clips, streams, music or feeds
 * with PlayParams, and renders interleaved stereo 16-bit frames through the helpers of
 * mixer_sources.h. The output is compared with frames worked out by hand, or with a second mixer
 * playing a clip of the same frames. The cases cover resampling and looping, volume, pan and
 * channel gains, rounding and limiting with its count, paused effects, the 48-voice limit, voice
 * ids, damaged streams, feeds that run dry, and rendering on one thread while another changes
 * voices.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/settings_text.h"
#include "engine/audio/film_sound.h"
#include "engine/audio/volumes.h"
#include "tests/audio/mixer_sources.h"
#include "tests/kit/kit_sounds.h"
#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

// Non-finite values are passed below as pan, gain and volume, to pin what the mixer makes of them.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Each case plays one clip on a 44,100 Hz mixer and renders it whole.
TEST(Mixer, RendersClipsAsWorkedOutByHand) {
  // Each case renders expected.size() / 2 frames, and playsOn is whether the voice is still there
  // afterwards. At 22,050 Hz the step is half a frame, so positions 0 to 3 give 0, 50, 100, 150,
  // 200, 600, 1000. At 3.5 a one-shot clip holds 1000, while a looping one blends 1000 with its
  // first frame into 500. Halves round up: 101 × 0.5 = 50.5 gives 51, and −50.5 gives −50.
  const struct {
    const char* name;
    std::shared_ptr<const SoundClip> clip;
    PlayParams params;
    Samples expected;  // stereo frames
    bool playsOn;
  } cases[] = {
      // Half a source frame per output frame; the last frame holds.
      {"22,050 Hz mono", clipOf(22050, 1, {0, 100, 200, 1000}), on(SoundChannel::Effects),
       bothSides({0, 50, 100, 150, 200, 600, 1000, 1000, 0}), false},
      {"a looping clip moves its last frame towards its first", clipOf(22050, 1, {0, 100, 200, 1000}),
       on(SoundChannel::Effects, true), bothSides({0, 50, 100, 150, 200, 600, 1000, 500, 0, 50}), true},
      {"volume, and halves rounded up", clipOf(44100, 1, {101, -101, 3, -3}),
       on(SoundChannel::Effects, false, 0.5f), bothSides({51, -50, 2, -1}), false},
      {"pan 0.5 halves the left side only", clipOf(44100, 2, {100, -200, 300, 400}),
       on(SoundChannel::Effects, false, 1.0f, 0.5f), {50, -200, 150, 400}, false},
      {"pan -1 silences the right side", clipOf(44100, 2, {100, -200, 300, 400}),
       on(SoundChannel::Effects, false, 1.0f, -1.0f), {100, 0, 300, 0}, false},
      {"a pan beyond 1 is limited to 1", clipOf(44100, 2, {100, -200, 300, 400}),
       on(SoundChannel::Effects, false, 1.0f, 3.0f), {0, -200, 0, 400}, false},
      {"a NaN pan counts as 1", clipOf(44100, 2, {100, -200, 300, 400}),
       on(SoundChannel::Effects, false, 1.0f, kNaN), {0, -200, 0, 400}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A rate of 0 gives a 44,100 Hz output rate, as the next line checks.
    Mixer mixer(0);
    EXPECT_EQ(mixer.outputRate(), 44100u);
    const std::uint32_t id = mixer.playClip(c.clip, c.params);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(render(mixer, static_cast<std::uint32_t>(c.expected.size() / 2)), c.expected);
    EXPECT_EQ(mixer.isPlaying(id), c.playsOn);
  }
}

// A null clip, one without samples, a rate of 0 and channel counts of 0 or 3 are each refused with
// id 0 and leave no voice behind.
TEST(Mixer, RefusesEmptyClips) {
  Mixer mixer(44100);
  EXPECT_EQ(mixer.playClip(nullptr, {}), 0u);
  EXPECT_EQ(mixer.playClip(clipOf(44100, 1, {}), {}), 0u);
  EXPECT_EQ(mixer.playClip(clipOf(0, 1, {1}), {}), 0u);
  EXPECT_EQ(mixer.playClip(clipOf(44100, 0, {1}), {}), 0u);
  EXPECT_EQ(mixer.playClip(clipOf(44100, 3, {1, 2, 3}), {}), 0u);
  EXPECT_TRUE(mixer.voiceIds().empty());
}

// A looping clip of 1000 on the speech channel, with the channel's gain and
// then the voice's volume set.
TEST(Mixer, ChannelGainsAndVoiceVolumes) {
  // expected = 1000 × gain × volume, except that a negative or NaN channel gain gives silence. A
  // gain of 2 is not capped, and a negative voice volume goes through: 1000 × −0.5 = −500.
  const struct {
    float gain;
    float volume;
    std::int16_t expected;
  } cases[] = {
      {0.25f, 1.0f, 250}, {-1.0f, 1.0f, 0},  {kNaN, 1.0f, 0},
      {2.0f, 1.0f, 2000}, {0.25f, 2.0f, 500}, {1.0f, -0.5f, -500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    Mixer mixer(44100);
    mixer.setChannelGain(SoundChannel::Speech, c.gain);
    mixer.setChannelGain(SoundChannel::Effects, 0.0f);
    const std::uint32_t id = mixer.playClip(clipOf(44100, 1, {1000}), on(SoundChannel::Speech, true));
    mixer.setVoiceVolume(id, c.volume);
    EXPECT_EQ(render(mixer, 1), bothSides({c.expected}));
  }
}

// Two one-frame mono clips add up; the sum is rounded half up and limited.
TEST(Mixer, LimitsTheMixAndCountsWhatItLimits) {
  // The frame is first + second × secondVolume, rounded half up and limited to −32768 … 32767.
  // clipped counts limited samples, two per frame. Only a value that rounds outside the range
  // counts: 32767.5 becomes 32768 and counts, while −32768.5 becomes −32768 and does not. A NaN
  // volume gives 0 uncounted.
  const struct {
    std::int16_t first;
    std::int16_t second;
    float secondVolume;
    std::int16_t expected;
    std::uint64_t clipped;  // both sides
  } cases[] = {
      {32767, 0, 1.0f, 32767, 0},        // 32767.0
      {32767, 1, 0.5f, 32767, 2},        // 32767.5 rounds to 32768
      {32767, 1, 0.25f, 32767, 0},       // 32767.25
      {-32768, -1, 0.5f, -32768, 0},     // −32768.5 rounds to −32768
      {-32768, -1, 0.75f, -32768, 2},    // −32768.75
      {0, 1, 0.5f, 1, 0},                // 0.5
      {0, -1, 0.5f, 0, 0},               // −0.5
      {20000, 20000, 1.0f, 32767, 2},    // 40000
      {0, 1, kNaN, 0, 0},                // NaN
      {0, 1, kInfinity, 32767, 2},       // +∞
      {0, -1, kInfinity, -32768, 2},     // −∞
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second) + " × " + std::to_string(c.secondVolume));
    Mixer mixer(44100);
    mixer.playClip(clipOf(44100, 1, {c.first}), {});
    mixer.playClip(clipOf(44100, 1, {c.second}), on(SoundChannel::Effects, false, c.secondVolume));
    EXPECT_EQ(render(mixer, 1), bothSides({c.expected}));
    EXPECT_EQ(mixer.clippedSamples(), c.clipped);
  }
}

// Pausing holds both the effects and the speech voice while music and film move on: 100 + 1000 and
// 200 + 2000. On resuming, the held voices start from their own first frames, so 3311 = 3000 + 300
// + 10 + 1. Music and film are then finished, which leaves two voices.
TEST(Mixer, HeldEffectsAndSpeechKeepTheirPlaces) {
  Mixer mixer(44100);
  mixer.playClip(clipOf(44100, 1, {1, 2, 3, 4}), on(SoundChannel::Effects));
  mixer.playClip(clipOf(44100, 1, {10, 20, 30, 40}), on(SoundChannel::Speech));
  mixer.playClip(clipOf(44100, 1, {100, 200, 300, 400}), on(SoundChannel::Music));
  mixer.playClip(clipOf(44100, 1, {1000, 2000, 3000, 4000}), on(SoundChannel::Film));
  mixer.pauseEffects(true);
  EXPECT_EQ(render(mixer, 2), bothSides({1100, 2200}));
  mixer.pauseEffects(false);
  EXPECT_EQ(render(mixer, 2), bothSides({3311, 4422}));
  EXPECT_EQ(mixer.voiceIds().size(), 2u);
}

// 48 voices, then one more on the speech channel.
TEST(Mixer, MakesRoomOnlyByEvictingTheOldestNonLoopingEffect) {
  // evicted is the start-order index of the voice that gives way. Looping effects, speech and
  // music are never evicted, so the new voice is refused. With one-shot effects at 5 and 9, the
  // older one goes and the new id is listed last.
  const struct {
    const char* name;
    std::function<PlayParams(int)> voice;  // the i-th of the 48
    int evicted;                           // -1: the new voice is refused
  } cases[] = {
      {"all looping effects", [](int) { return on(SoundChannel::Effects, true); }, -1},
      {"speech and music that do not loop",
       [](int i) { return on(i % 2 == 0 ? SoundChannel::Speech : SoundChannel::Music); }, -1},
      {"non-looping effects at 5 and 9",
       [](int i) { return on(SoundChannel::Effects, i != 5 && i != 9); }, 5},
  };
  const auto clip = clipOf(44100, 1, {1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(44100);
    for (int i = 0; i < 48; ++i) ASSERT_NE(mixer.playClip(clip, c.voice(i)), 0u);
    std::vector<std::uint32_t> ids = mixer.voiceIds();
    const std::uint32_t id = mixer.playClip(clip, on(SoundChannel::Speech));
    if (c.evicted < 0) {
      EXPECT_EQ(id, 0u);
    } else {
      EXPECT_NE(id, 0u);
      ids.erase(ids.begin() + c.evicted);
      ids.push_back(id);
    }
    EXPECT_EQ(mixer.voiceIds(), ids);
  }
}

// Ids count up from the given start and wrap past 0xFFFFFFFF to 1, skipping 0. Stopping unknown
// ids such as 7 or 0 changes nothing, and stopping a voice keeps the order of the others. stopAll
// does not reset the counter, so the next id is 3.
TEST(Mixer, IdsSkipZeroAndStoppingKeepsTheOrder) {
  Mixer mixer(44100);
  mixer.restartIdsAt(0xFFFFFFFEu);
  const auto clip = clipOf(44100, 1, {1});
  for (int i = 0; i < 4; ++i) mixer.playClip(clip, on(SoundChannel::Effects, true));
  EXPECT_EQ(mixer.voiceIds(), (std::vector<std::uint32_t>{0xFFFFFFFEu, 0xFFFFFFFFu, 1, 2}));
  mixer.stopVoice(0xFFFFFFFFu);
  mixer.stopVoice(7);
  mixer.stopVoice(0);
  EXPECT_EQ(mixer.voiceIds(), (std::vector<std::uint32_t>{0xFFFFFFFEu, 1, 2}));
  EXPECT_TRUE(mixer.isPlaying(1));
  EXPECT_FALSE(mixer.isPlaying(0xFFFFFFFFu));
  EXPECT_FALSE(mixer.isPlaying(0));
  mixer.stopAll();
  EXPECT_TRUE(mixer.voiceIds().empty());
  EXPECT_EQ(mixer.playClip(clip, {}), 3u);
}

// The intro (33,075 Hz: three quarters of a frame per output frame) ends at
// 2.25, so the loop part (44,100 Hz) starts at 0.25.
TEST(Mixer, MusicPlaysTheIntroOnceThenTheLoopPart) {
  // The intro {0, 400} gives 0, 300 and 400 at 0, 0.75 and 1.5; the loop part then plays from 0.25
  // as 1250, 2250. At 2.25, a looping part blends 3000 with 1000 into 2500, while a one-shot part
  // holds 3000 and then ends. With an empty loop part and loop set, the intro loops on itself: 1.5
  // blends 400 with 0 into 200.
  kit::TempFolder folder;
  const Bytes intro = kit::pcmWav({0, 400}, 1, 33075);
  const Bytes loopPart = kit::pcmWav({1000, 2000, 3000}, 1, 44100);
  const Bytes empty = kit::pcmWav({}, 1, 44100);
  const struct {
    const char* name;
    const Bytes* loopPart;
    bool loop;
    Samples expected;
    bool playsOn;
  } cases[] = {
      {"looping", &loopPart, true, {0, 300, 400, 1250, 2250, 2500, 1250, 2250}, true},
      {"not looping", &loopPart, false, {0, 300, 400, 1250, 2250, 3000, 0, 0}, false},
      {"an empty loop part is dropped", &empty, true, {0, 300, 200, 100, 400, 100, 200, 300}, true},
      {"no loop part", nullptr, false, {0, 300, 400, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(44100);
    const std::uint32_t id = mixer.playMusic(streamOf(folder, "musik1.wav", intro),
                                             c.loopPart ? streamOf(folder, "musik2.wav", *c.loopPart) : nullptr,
                                             on(SoundChannel::Music, c.loop));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(render(mixer, 8), bothSides(c.expected));
    EXPECT_EQ(mixer.isPlaying(id), c.playsOn);
  }
  // An empty or null intro, an empty or null stream and a null feed are each refused with id 0.
  Mixer mixer(44100);
  EXPECT_EQ(mixer.playMusic(streamOf(folder, "leer.wav", empty), streamOf(folder, "musik2.wav", loopPart), {}), 0u);
  EXPECT_EQ(mixer.playMusic(nullptr, streamOf(folder, "musik2.wav", loopPart), {}), 0u);
  EXPECT_EQ(mixer.playStream(streamOf(folder, "leer.wav", empty), {}), 0u);
  EXPECT_EQ(mixer.playStream(nullptr, {}), 0u);
  EXPECT_EQ(mixer.playFeed(nullptr, {}), 0u);
  EXPECT_TRUE(mixer.voiceIds().empty());
}

// Samples that change a lot from frame to frame, so that a wrong neighbour
// shows.
Samples noise(std::uint32_t frames, std::uint16_t channels, std::uint64_t seed) {
  kit::PseudoRandom random(seed);
  Samples samples(std::size_t{frames} * channels);
  for (auto& sample : samples) sample = static_cast<std::int16_t>(static_cast<int>(random.below(20000)) - 10000);
  return samples;
}

// Renders in pieces of uneven sizes, so that block ends fall everywhere.
Samples renderInPieces(Mixer& mixer, std::uint32_t frames) {
  // Pieces cycle through these sizes, and the last is cut to the frames still missing, counted as
  // all.size() / 2.
  const std::uint32_t pieces[] = {1, 511, 4097, 64, 3000};
  Samples all;
  for (std::size_t i = 0; all.size() < 2 * std::size_t{frames}; ++i) {
    const auto left = static_cast<std::uint32_t>(frames - all.size() / 2);
    const Samples piece = render(mixer, std::min(pieces[i % 5], left));
    all.insert(all.end(), piece.begin(), piece.end());
  }
  return all;
}

// Streams and feeds read ahead in blocks of 4096 frames; played at steps
// below and above one frame, they sound exactly like a clip of the same
// frames.
TEST(Mixer, StreamsAndFeedsSoundLikeClipsOfTheirFrames) {
  // Each source is compared over 30,000 output frames with a reference clip of the same frames on
  // the effects channel. The longest one-shot source, 5000 frames at 22,050 Hz, lasts 10,000
  // output frames, so only the looping cases still play at the end.
  kit::TempFolder folder;
  const struct {
    const char* name;
    std::uint32_t rate;
    std::uint16_t channels;
    bool ima;
    bool feed;
    bool loop;
  } cases[] = {
      {"PCM stereo stream at 48,000 Hz, looping", 48000, 2, false, false, true},
      {"PCM mono stream at 11,025 Hz, looping", 11025, 1, false, false, true},
      {"IMA ADPCM stereo stream at 22,050 Hz", 22050, 2, true, false, false},
      {"stereo feed at 32,000 Hz", 32000, 2, false, true, false},
      {"mono feed at 96,000 Hz", 96000, 1, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Samples frames = noise(5000, c.channels, c.rate);
    Mixer mixer(44100);
    std::uint32_t id = 0;
    std::shared_ptr<PcmFeed> feed;
    if (c.feed) {
      feed = std::make_shared<PcmFeed>(c.rate, c.channels);
      // start counts samples and piece counts frames; pieces grow by 777 frames (1, 778, 1555 …),
      // and the last is cut to the frames left.
      for (std::size_t start = 0, piece = 1; start < frames.size(); start += piece * c.channels, piece += 777) {
        const std::size_t count = std::min(piece, (frames.size() - start) / c.channels);
        feed->append(frames.data() + start, static_cast<std::uint32_t>(count));
      }
      feed->markEnded();
      id = mixer.playFeed(feed, on(SoundChannel::Film, c.loop));
    } else if (c.ima) {
      const kit::ImaWav file = kit::imaWav(frames, c.channels, c.rate, 2048);
      // The reference plays the decoded frames, since ADPCM does not give the input back exactly.
      frames = file.decoded;
      id = mixer.playStream(streamOf(folder, "strom.wav", file.file), on(SoundChannel::Music, c.loop));
    } else {
      id = mixer.playStream(streamOf(folder, "strom.wav", kit::pcmWav(frames, c.channels, c.rate)),
                            on(SoundChannel::Speech, c.loop));
    }
    ASSERT_NE(id, 0u);
    Mixer reference(44100);
    reference.playClip(clipOf(c.rate, c.channels, frames), on(SoundChannel::Effects, c.loop));
    const std::uint32_t length = 30000;
    EXPECT_EQ(renderInPieces(mixer, length), renderInPieces(reference, length));
    EXPECT_EQ(reference.clippedSamples(), 0u);
    EXPECT_EQ(mixer.isPlaying(id), c.loop);
    if (feed) {
      EXPECT_EQ(feed->framesPlayed(), feed->framesAppended());
      EXPECT_EQ(feed->underruns(), 0u);
    }
  }
}

// Its first two blocks (4098 frames) hold the first 4096 frames that the
// voice reads ahead; reading on for frame 4095 reaches the third block.
TEST(Mixer, DamagedStreamEndsItsOwnVoiceOnly) {
  kit::TempFolder folder;
  Samples signal(2 * 3 * 2049);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Values run from −1000 to 999, so adding the clip's 7 never reaches the limits.
    signal[i] = static_cast<std::int16_t>(static_cast<int>(i * 37 % 2000) - 1000);
  }
  const kit::ImaWav damaged = kit::imaWav(signal, 2, 44100, 2056, 2);
  Mixer mixer(44100);
  const std::uint32_t stream = mixer.playStream(streamOf(folder, "kaputt.wav", damaged.file), {});
  const std::uint32_t clip = mixer.playClip(clipOf(44100, 1, {7}), on(SoundChannel::Effects, true));
  ASSERT_NE(stream, 0u);
  // Output frames 0 to 4094 hold the decoded stream plus the looping clip's 7. From 4095 on, the
  // stream voice has ended and only the 7 is left.
  Samples expected(2 * 5000, 7);
  for (std::size_t i = 0; i < 2 * 4095; ++i) expected[i] = static_cast<std::int16_t>(damaged.decoded[i] + 7);
  EXPECT_EQ(renderInPieces(mixer, 5000), expected);
  EXPECT_FALSE(mixer.isPlaying(stream));
  EXPECT_TRUE(mixer.isPlaying(clip));
}

// A mono feed, step by step: what is appended, the output, and what the
// feed learns.
TEST(Mixer, FeedsWaitForFramesAndEndWhenEndedAndEmpty) {
  // Each step appends, may mark the end, renders four frames and checks the counters. At the
  // output rate, three frames give only 100 and 200: the third waits for a fourth to blend with,
  // and the silent rest counts one underrun. Once the feed has ended, the held 500 plays alone.
  struct Step {
    Samples append;
    bool end;
    Samples left;  // of four frames
    std::uint32_t underruns;
    std::uint64_t played;
    bool playing;
  };
  // At 88,200 Hz, 100 plays at position 0, and position 2 waits for a frame after 300. Once the
  // feed has ended, 300 plays and played reaches 3.
  const struct {
    const char* name;
    std::uint32_t rate;
    std::vector<Step> steps;
  } cases[] = {
      {"at the output rate",
       44100,
       {
           {{100, 200, 300}, false, {100, 200, 0, 0}, 1, 2, true},  // one frame is not enough
           {{}, false, {0, 0, 0, 0}, 2, 2, true},                   // one underrun per render
           {{400, 500}, false, {300, 400, 0, 0}, 3, 4, true},
           {{}, true, {500, 0, 0, 0}, 3, 5, false},
       }},
      // Two frames per output frame: the position passes the frames held.
      {"at twice the output rate",
       88200,
       {
           {{100, 200, 300}, false, {100, 0, 0, 0}, 1, 2, true},
           {{}, true, {300, 0, 0, 0}, 1, 3, false},
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(44100);
    const auto feed = std::make_shared<PcmFeed>(c.rate, 1);
    const std::uint32_t id = mixer.playFeed(feed, on(SoundChannel::Film, true));
    for (const Step& step : c.steps) {
      feed->append(step.append.data(), static_cast<std::uint32_t>(step.append.size()));
      if (step.end) feed->markEnded();
      EXPECT_EQ(render(mixer, 4), bothSides(step.left));
      EXPECT_EQ(feed->underruns(), step.underruns);
      EXPECT_EQ(feed->framesPlayed(), step.played);
      EXPECT_EQ(mixer.isPlaying(id), step.playing);
    }
  }
}

// The percentages are squared into gains: 1000 × 0.5² = 250 and 1000 × 0.2² = 40, and 0 mutes
// music. The film channel, absent from the text, stays at 1000.
TEST(Mixer, PlaysAtTheGainsOfHalvexIni) {
  const Settings settings = parseSettingsText(
      "[ton]\r\nlautstaerke_effekte=50\r\nlautstaerke_sprache=20\r\nlautstaerke_musik=0\r\n", nullptr);
  const struct {
    SoundChannel channel;
    std::int16_t expected;
  } cases[] = {
      {SoundChannel::Effects, 250}, {SoundChannel::Speech, 40}, {SoundChannel::Music, 0}, {SoundChannel::Film, 1000}};
  for (const auto& c : cases) {
    Mixer mixer(44100);
    applyVolumes(settings, mixer);
    mixer.playClip(clipOf(44100, 1, {1000}), on(c.channel));
    EXPECT_EQ(render(mixer, 1), bothSides({c.expected})) << static_cast<int>(c.channel);
  }
}

// The audio thread renders while the main thread starts, changes and stops
// voices and reads a film clock, which takes the mixer's and a feed's locks
// one after the other.
TEST(Mixer, StartAndStopWhileAnotherThreadRenders) {
  // An audio thread renders 512-frame blocks until done, while the main thread starts, changes,
  // pauses and stops voices. The voice count must still be within 48 at the end.
  Mixer mixer(44100);
  std::atomic<bool> done{false};
  std::atomic<int> renders{0};
  std::thread audio([&] {
    Samples out(2 * 512);
    while (!done) {
      mixer.render(out.data(), 512);
      ++renders;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  const auto clip = clipOf(22050, 2, noise(3000, 2, 1));
  const Samples block(2 * 300, 5);
  // The loop runs at least 300 rounds, and on until the audio thread has rendered 100 blocks, so
  // the two threads overlap.
  for (int i = 0; i < 300 || renders < 100; ++i) {
    const std::uint32_t id = mixer.playClip(clip, on(SoundChannel::Effects, i % 10 == 0));
    mixer.setVoiceVolume(id, 0.5f);
    FilmSound film(mixer, 0.12, -1, 1.0f);
    film.push(PcmBlock{0, 22050, 2, block.data(), 300, 0.0});
    film.clock(0.01 * i);
    if (i % 2 == 0) mixer.stopVoice(id);
    if (i % 50 == 49) mixer.stopAll();
    mixer.pauseEffects(i % 7 == 0);
    mixer.isPlaying(id);
  }
  done = true;
  audio.join();
  EXPECT_LE(mixer.voiceIds().size(), 48u);
}

}  // namespace
}  // namespace halvex
