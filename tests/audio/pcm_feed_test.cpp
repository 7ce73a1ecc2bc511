/*
 * Checks PcmFeed, a store of interleaved 16-bit frames that one side appends and another pulls.
 * framesAppended and framesPlayed are counted apart from what was pulled. drained holds only once
 * the end is marked and every appended frame is reported played. The tests cover refused formats,
 * the counters under each action, underruns, dropping pulled samples, and one thread appending
 * while another pulls.
 */
#include "engine/audio/pcm_feed.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/kit/messages.h"

namespace halvex {
namespace {

using Samples = std::vector<std::int16_t>;

// Pulls everything not yet pulled.
Samples pullAll(PcmFeed& feed) {
  // storedSamples can still include pulled samples not yet dropped. pull returns frames, so the
  // buffer is cut to frames × channels.
  Samples out(feed.storedSamples());
  out.resize(std::size_t{feed.pull(out.data(), static_cast<std::uint32_t>(out.size()))} * feed.channels());
  return out;
}

void append(PcmFeed& feed, const Samples& samples) {
  // The frame count is samples / channels.
  feed.append(samples.data(), static_cast<std::uint32_t>(samples.size() / feed.channels()));
}

// A rate of 0 and channel counts other than 1 or 2 throw this runtime_error, while even a rate of
// 1 is accepted.
TEST(PcmFeed, RefusesRateZeroAndOtherChannelCounts) {
  const std::pair<std::uint32_t, std::uint16_t> cases[] = {{0, 1}, {22050, 0}, {22050, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&c] { PcmFeed feed(c.first, c.second); }),
              "PcmFeed: Rate 0 oder Kanalzahl ungültig");
  }
  const PcmFeed mono(1, 1);
  EXPECT_EQ(mono.channels(), 1);
  EXPECT_FALSE(mono.ended());
}

// Each case starts from a stereo feed holding the three frames (1,2) (3,4)
// (5,6), acts on it, and states the counters and what is left to pull.
TEST(PcmFeed, Cases) {
  // left is what a final pullAll still gets. An append after markEnded is dropped, and pulling
  // does not move framesPlayed. setFramesPlayed is capped at framesAppended, so 10 becomes 3.
  // drained needs the end mark and played equal to appended; pulling everything is not enough.
  const struct {
    const char* name;
    std::uint64_t appended;
    std::uint64_t played;
    bool ended;
    bool drained;
    Samples left;
    std::function<void(PcmFeed&)> act;
  } cases[] = {
      {"nothing done", 3, 0, false, false, {1, 2, 3, 4, 5, 6}, [](PcmFeed&) {}},
      {"append after the end", 3, 0, true, false, {1, 2, 3, 4, 5, 6},
       [](PcmFeed& f) {
         f.markEnded();
         append(f, {7, 8});
       }},
      {"pull in parts", 3, 0, false, false, {3, 4, 5, 6},
       [](PcmFeed& f) {
         Samples out(4, -1);
         // One stereo frame fills two samples, and the rest of out stays −1.
         EXPECT_EQ(f.pull(out.data(), 1), 1u);
         EXPECT_EQ(out, (Samples{1, 2, -1, -1}));
       }},
      {"an empty pull", 4, 0, false, false, {7, 8},
       [](PcmFeed& f) {
         pullAll(f);
         Samples out(2, -1);
         // A pull with nothing left returns 0 and writes nothing.
         EXPECT_EQ(f.pull(out.data(), 1), 0u);
         EXPECT_EQ(out, (Samples{-1, -1}));
         append(f, {7, 8});
       }},
      {"frames played above frames appended", 3, 3, false, false, {1, 2, 3, 4, 5, 6},
       [](PcmFeed& f) { f.setFramesPlayed(10); }},
      {"ended but not drained", 3, 2, true, false, {1, 2, 3, 4, 5, 6},
       [](PcmFeed& f) {
         f.markEnded();
         f.setFramesPlayed(2);
       }},
      {"ended and drained", 3, 3, true, true, {1, 2, 3, 4, 5, 6},
       [](PcmFeed& f) {
         f.markEnded();
         f.setFramesPlayed(3);
       }},
      {"pulled but not reported", 3, 0, true, false, {},
       [](PcmFeed& f) {
         pullAll(f);
         f.markEnded();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PcmFeed feed(44100, 2);
    append(feed, {1, 2, 3, 4, 5, 6});
    c.act(feed);
    EXPECT_EQ(feed.framesAppended(), c.appended);
    EXPECT_EQ(feed.framesPlayed(), c.played);
    EXPECT_EQ(feed.ended(), c.ended);
    EXPECT_EQ(feed.drained(), c.drained);
    EXPECT_EQ(pullAll(feed), c.left);
  }
}

TEST(PcmFeed, CountsUnderruns) {
  PcmFeed feed(8000, 1);
  feed.countUnderrun();
  feed.countUnderrun();
  EXPECT_EQ(feed.underruns(), 2u);
}

// The pulled samples are dropped by the first append after at least half
// of those held has been pulled.
TEST(PcmFeed, DropsPulledSamplesOnceHalfIsConsumed) {
  PcmFeed feed(8000, 1);
  append(feed, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  Samples out(10);
  feed.pull(out.data(), 4);
  append(feed, {10});  // 4 of 10 pulled: kept
  EXPECT_EQ(feed.storedSamples(), 11u);
  feed.pull(out.data(), 1);
  append(feed, {11});  // 5 of 11 pulled, at least 11 / 2: dropped
  // The 12 samples held, less the 5 pulled, leave 7.
  EXPECT_EQ(feed.storedSamples(), 7u);
  EXPECT_EQ(pullAll(feed), (Samples{5, 6, 7, 8, 9, 10, 11}));
  append(feed, {12, 13});
  // All 7 held were pulled, so this append drops them, though framesAppended still counts every
  // frame.
  EXPECT_EQ(feed.storedSamples(), 2u);
  EXPECT_EQ(pullAll(feed), (Samples{12, 13}));
  EXPECT_EQ(feed.framesAppended(), 14u);
}

// One thread appends numbered frames while another pulls and reports them
// played, as the film sound and the mixer do. The frames arrive complete
// and in order, and frames played never pass frames appended.
TEST(PcmFeed, AppendWhilePulling) {
  // Frame i holds i on the left and ~i on the right. Appends carry 1 to 97 frames and pulls ask
  // for 1 to 4096, so both sizes keep changing.
  constexpr std::uint32_t kFrames = 200000;
  PcmFeed feed(44100, 2);
  std::thread producer([&] {
    Samples block;
    for (std::uint32_t next = 0; next < kFrames;) {
      const std::uint32_t count = std::min<std::uint32_t>(1 + next % 97, kFrames - next);
      block.clear();
      for (std::uint32_t i = next; i < next + count; ++i) {
        block.push_back(static_cast<std::int16_t>(i));
        block.push_back(static_cast<std::int16_t>(~i));
      }
      append(feed, block);
      next += count;
    }
    feed.markEnded();
  });

  std::uint64_t pulled = 0;
  std::uint64_t faults = 0;
  Samples out(2 * 4096);
  while (!feed.drained()) {
    const std::uint32_t frames = feed.pull(out.data(), 1 + static_cast<std::uint32_t>(pulled % 4096));
    for (std::uint32_t i = 0; i < frames; ++i) {
      const auto expected = static_cast<std::uint32_t>(pulled + i);
      if (out[2 * i] != static_cast<std::int16_t>(expected) || out[2 * i + 1] != static_cast<std::int16_t>(~expected))
        ++faults;
    }
    pulled += frames;
    // An empty pull counts as an underrun only while more frames may come.
    if (frames == 0 && !feed.ended()) feed.countUnderrun();
    feed.setFramesPlayed(pulled);
    // Pulling or reporting more frames than were appended counts as a fault.
    if (pulled > feed.framesAppended() || feed.framesPlayed() > feed.framesAppended()) ++faults;
  }
  producer.join();
  EXPECT_EQ(faults, 0u);
  EXPECT_EQ(pulled, kFrames);
  EXPECT_EQ(feed.framesPlayed(), kFrames);
  EXPECT_EQ(feed.framesAppended(), kFrames);
}

}  // namespace
}  // namespace halvex
