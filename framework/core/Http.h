/*
 * Accepts a request string and does nothing with it.
 */
#pragma once

#include <string>

namespace Game {

struct Http {
  static void Request(const std::string&) {}
};

}  // namespace Game
