// velmora-content-server --root DIR [--port N]
// Serves a folder of built bundles on 127.0.0.1; prints "listening on 127.0.0.1:PORT".
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "examples/content-server/ContentServer.h"

namespace {
// The signal handler does nothing but set this flag, a type a handler may write; the main loop
// polls it every 50 ms.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::string root;
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    // An option without its value fails the i + 1 < argc test and ends in the usage error, as an
    // unknown one does.
    if (!std::strcmp(argv[i], "--root") && i + 1 < argc)
      root = argv[++i];
    else if (!std::strcmp(argv[i], "--port") && i + 1 < argc)
      port = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: %s --root DIR [--port N]\n", argv[0]);
      return 2;
    }
  }
  if (root.empty()) {
    std::fprintf(stderr, "usage: %s --root DIR [--port N]\n", argv[0]);
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  ContentServer::Server server(root);
  if (!server.Start(port)) {
    std::fprintf(stderr, "content server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // Port() and not `port`: for --port 0 it is the number the system chose. The flush shows it at
  // once to a reader on a pipe.
  std::printf("listening on 127.0.0.1:%d\n", server.Port());
  std::fflush(stdout);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.Stop();
  return 0;
}
