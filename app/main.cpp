// The client: runs the engine's frame loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  int frames = 60;
  float step = 1.0f / 30.0f;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--fixed-step") && i + 1 < argc) step = static_cast<float>(std::atof(argv[++i]));
  }
  Engine::Console::SetEcho(true);
  Engine::World::Reset();
  Engine::World::StepFrames(frames, step);
  std::printf("ran %d frames\n", frames);
  return 0;
}
