#pragma once
// A real HTTP server on 127.0.0.1 and a free port for tests: serves the files of a
// folder by path (the "?v=" query is ignored, as the content server does), counts
// requests per path, and can be told per path to answer with a status, a different
// body, a delay, a cut-off body or a slow trickle.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>

namespace TestSupport {

// Lets a trickle's pieces go one at a time, as the test sees them arrive: the server waits
// before each piece after the first until the test has opened the gate once more. A
// minute without an opening lets the piece go anyway, so a failed test never keeps the
// server from stopping.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard<std::mutex> l(mutex_);
      ++openings_;
    }
    opened_.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> l(mutex_);
    if (opened_.wait_for(l, std::chrono::minutes(1), [&] { return openings_ > 0; })) --openings_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  int openings_ = 0;
};

struct Behaviour {
  int status = 200;
  bool hasBody = false;
  std::string body;                   // replaces the file's bytes when hasBody
  int delayMs = 0;                    // before answering
  bool cutMidBody = false;            // announce the full length, send half, close
  int trickleChunks = 0;              // send the body in this many pieces...
  int trickleDelayMs = 0;             // ...with this pause between them
  std::shared_ptr<Gate> trickleGate;  // when set, each piece after the first waits for it
};

class TestServer {
 public:
  explicit TestServer(std::string root = {}) : root_(std::move(root)) {
    server_.Get(R"(/(.*))",
                [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    // One request per connection, so stopping never waits for an idle keep-alive socket.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    server_.stop();
    thread_.join();
  }

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void SetRoot(std::string root) {
    std::lock_guard<std::mutex> l(mutex_);
    root_ = std::move(root);
  }
  void Set(const std::string& path, Behaviour b) {
    std::lock_guard<std::mutex> l(mutex_);
    behaviours_[path] = std::move(b);
  }
  void Clear(const std::string& path) {
    std::lock_guard<std::mutex> l(mutex_);
    behaviours_.erase(path);
  }
  // Every path gets this delay (on top of its own behaviour).
  void SetGlobalDelay(int ms) { globalDelayMs_ = ms; }
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> l(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  int TotalRequests() {
    std::lock_guard<std::mutex> l(mutex_);
    int n = 0;
    for (auto& [p, c] : counts_) n += c;
    return n;
  }
  std::string LastQuery(const std::string& path) {
    std::lock_guard<std::mutex> l(mutex_);
    return queries_[path];
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    Behaviour b;
    std::string root;
    {
      std::lock_guard<std::mutex> l(mutex_);
      ++counts_[path];
      queries_[path] = req.has_param("v") ? req.get_param_value("v") : std::string();
      if (auto it = behaviours_.find(path); it != behaviours_.end()) b = it->second;
      root = root_;
    }
    if (globalDelayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(globalDelayMs_));
    if (b.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(b.delayMs));
    std::string body;
    if (b.hasBody) {
      body = b.body;
    } else {
      std::ifstream in(std::filesystem::path(root) / path, std::ios::binary);
      if (root.empty() || path.find("..") != std::string::npos || !in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      std::ostringstream s;
      s << in.rdbuf();
      body = s.str();
    }
    res.status = b.status;
    if (b.cutMidBody) {
      auto data = std::make_shared<std::string>(body);
      res.set_content_provider(data->size(), "application/octet-stream",
                               [data](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= data->size() / 2) return false;  // close the connection
                                 sink.write(data->data(), data->size() / 2);
                                 return true;
                               });
      return;
    }
    if (b.trickleChunks > 0) {
      auto data = std::make_shared<std::string>(body);
      const size_t chunks = static_cast<size_t>(b.trickleChunks);
      const int pause = b.trickleDelayMs;
      auto gate = b.trickleGate;
      res.set_content_provider(data->size(), "application/octet-stream",
                               [data, chunks, pause, gate](size_t offset, size_t, httplib::DataSink& sink) {
                                 const size_t piece = (data->size() + chunks - 1) / chunks;
                                 const size_t n = std::min(piece, data->size() - offset);
                                 if (gate && offset > 0) gate->Pass();
                                 std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                 sink.write(data->data() + offset, n);
                                 return true;
                               });
      return;
    }
    res.set_content(body, "application/octet-stream");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string root_;
  std::map<std::string, Behaviour> behaviours_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::string> queries_;
  std::atomic<int> globalDelayMs_{0};
};

}  // namespace TestSupport
