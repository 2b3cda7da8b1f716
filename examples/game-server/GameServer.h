#pragma once
// The example game server: a real peer for the client's server connections. It listens
// on 127.0.0.1, reads client frames, answers with server frames (see Protocol.h) and
// logs what it got. Tests start one on a free port and stop it; the executable in this
// folder runs one from the command line.
//
// Threads: its own io_context and thread; Start and Stop from any one thread. The log
// callback runs on the server thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace GameServer {

class Server {
 public:
  using LogSink = std::function<void(const std::string&)>;

  // `log` receives one line per event; the default prints to standard output.
  explicit Server(LogSink log = nullptr);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens on 127.0.0.1:`port` (0 for a free port); false (and a logged line) when
  // the port cannot be bound.
  bool Start(std::uint16_t port = 0);
  void Stop();
  std::uint16_t Port() const;

  // Largest client frame length accepted (message id and body).
  void SetMaxFrameLength(std::int32_t bound);
  std::uint64_t FramesReceived() const;
  std::uint64_t SessionsAccepted() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace GameServer
