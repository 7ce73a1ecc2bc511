#pragma once
// What the dialogue engine reports of a conversation: a topic started, a
// line spoken, a pause, the end. The World only holds it for the dialogue
// engine; developer tools listen through it. This base does nothing: the
// World's built-in sink is one of these.

#include <cstdint>
#include <string>

namespace halvex::game {

class DialogSink {
 public:
  virtual ~DialogSink() = default;

  // After the topic is set up, before its first step runs.
  virtual void topicStarted(const std::string& /*event*/, const std::string& /*qualifier*/,
                            const std::string& /*topic*/) {}
  // When a line starts; the speech path is empty for a line without speech.
  virtual void lineSpoken(const std::string& /*key*/, const std::string& /*speaker*/,
                          const std::string& /*speechPath*/) {}
  virtual void pauseStarted(std::int32_t /*ticks*/) {}
  virtual void dialogEnded(const std::string& /*event*/) {}
};

}  // namespace halvex::game
