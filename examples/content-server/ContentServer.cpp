#include "examples/content-server/ContentServer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

namespace ContentServer {
namespace fs = std::filesystem;

namespace {

// A request path names a file below the root: every part must be a plain name, so
// nothing outside the root can be reached.
bool SafeRelative(const std::string& path) {
  if (path.empty()) return false;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // The empty part also covers a leading slash: "//a" arrives here as "/a", and fs::path's
    // operator/ drops the root when its right side is absolute.
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos ||
        part.find(':') != std::string::npos)
      return false;
  }
  return path.find('\0') == std::string::npos;
}

}  // namespace

Server::Server(std::string rootDir, LogSink log) : root_(std::move(rootDir)), log_(std::move(log)) {
  if (!log_)
    log_ = [](const std::string& line) {
      std::printf("[content-server] %s\n", line.c_str());
      std::fflush(stdout);
    };
}

Server::~Server() { Stop(); }

bool Server::Start(int port) {
  http_ = std::make_unique<httplib::Server>();
  http_->Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    const std::string rel = req.matches[1];
    const std::string hash = req.has_param("v") ? req.get_param_value("v") : std::string();
    if (!SafeRelative(rel)) {
      res.status = 400;
      log_("refused " + rel);
      return;
    }
    const fs::path file = fs::path(root_) / rel;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file) || !in) {
      res.status = 404;
      log_("404 " + rel);
      return;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    log_("200 " + rel + (hash.empty() ? "" : " v=" + hash) + " (" + std::to_string(body.size()) + " bytes)");
    res.set_content(body, "application/octet-stream");
  });
  if (port == 0) {
    port_ = http_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else {
    if (!http_->bind_to_port("127.0.0.1", port)) return false;
    port_ = port;
  }
  // The port is bound by now, so a bind failure was already returned. Start then waits for the
  // loop to run, because httplib's stop() acts only on a running server.
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void Server::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

}  // namespace ContentServer
