#pragma once

namespace Game {

// Build constants of this client.
struct RunTimeDetails {
  static constexpr bool IsEditor = false;
  static constexpr int Platform = 1;
  static constexpr bool SimulateAssetBundle = false;
  static constexpr bool FullResPlayer() { return false; }
};

}  // namespace Game
