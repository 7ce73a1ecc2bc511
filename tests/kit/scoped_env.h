#pragma once
// Sets or removes environment variables for one test and puts the old
// values back when it ends.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // The variable holds value until the end of this object's life.
  ScopedEnv& set(const std::string& name, const std::string& value);
  // The variable is not set until the end of this object's life.
  ScopedEnv& unset(const std::string& name);

 private:
  void remember(const std::string& name);

  // The first value seen per variable, restored in reverse order.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kit
