#pragma once
// The example content server: serves a folder of built bundles and control files
// ("file_json.txt", "version.txt", the manifest and each bundle by name) over HTTP on
// 127.0.0.1, the way the real content server answers the client's downloads
// ("{base}/{bundle}?v={hash}"). It counts the requests it answered. Tests start one on a
// free port and stop it; the executable in this folder runs one from the command line.
//
// Threads: its own listener thread; Start and Stop from any one thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace ContentServer {

class Server {
 public:
  using LogSink = std::function<void(const std::string&)>;
  explicit Server(std::string rootDir, LogSink log = nullptr);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens on 127.0.0.1:`port` (0 for a free one); false when it cannot bind.
  bool Start(int port = 0);
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::uint64_t Requests() const { return requests_.load(); }

 private:
  std::string root_;
  LogSink log_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<std::uint64_t> requests_{0};
};

}  // namespace ContentServer
