#pragma once

#include <string>

namespace Game {

// Sampling is compiled out of this build; the record stays for the tools that read it.
struct ExecutionTimeSampler {
  struct Sample {
    float startTime = 0;
    std::string log;
  };
  static void BeginSample(const std::string&) {}
  static void EndSample(const std::string&) {}
};

}  // namespace Game
