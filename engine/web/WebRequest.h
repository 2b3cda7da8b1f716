#pragma once
// The engine's web request: an HTTP(S) GET driven by one shared libcurl multi handle.
// Nothing here blocks: transfers advance when the frame loop pumps (once per frame,
// on the first query of the frame) or when PumpAll is called. Certificates are
// checked for https. Main thread only (libcurl's multi handle is not shared).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class WebRequest;

// The body as it arrives; done once the transfer has ended.
class DownloadHandler {
 public:
  bool isDone() const { return done_; }
  const std::string& data() const { return data_; }
  std::string TakeData() { return std::move(data_); }

 private:
  friend class WebRequest;
  std::string data_;
  std::uint64_t received_ = 0;  // counts what arrived, whoever took it since
  bool done_ = false;
};

class WebRequest {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the transfer; it advances on the next pumps.
  void SendWebRequest();
  void Abort();
  // Releases the transfer at once (the handle may still be read).
  void Dispose();

  const std::string& url() const { return url_; }
  bool isDone();
  // Bytes of body received so far; only grows, also after the body is taken.
  std::uint64_t downloadedBytes();
  // 0..1 by the announced length (0 while unknown), 1 once done.
  float downloadProgress();
  // The HTTP status, 0 while (or when) no answer came.
  long responseCode();
  // The transport's error text (resolve, connect, TLS, cut-off body); empty otherwise.
  const std::string& error();
  bool isNetworkError();
  bool isHttpError();
  DownloadHandler& downloadHandler() { return handler_; }

  // Settings, before SendWebRequest.
  void SetTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }
  // Extra trusted certificates in PEM form (a test server's own certificate).
  void SetCaInfo(std::string pemPath) { caInfo_ = std::move(pemPath); }

  // Advances every running transfer; with waitMs > 0 first waits up to that long for
  // socket activity (for tools and benchmarks that have no frame loop of their own).
  static void PumpAll(int waitMs = 0);
  static int RunningCount();

 private:
  friend struct WebMulti;
  explicit WebRequest(std::string url);
  void Finish(int curlCode);
  static void PumpForFrame();
  static std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user);

  std::string url_;
  void* easy_ = nullptr;
  bool sent_ = false;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  char errorBuffer_[256] = {};
  std::int64_t contentLength_ = -1;
  int timeoutSeconds_ = 0;
  std::string caInfo_;
  DownloadHandler handler_;
};

}  // namespace Engine
