/*
 * Runs HTTP GET requests on one shared libcurl multi handle. SendWebRequest configures an easy
 * handle and enters it in the running map; from then on the transfer moves only when something
 * pumps. The polling getters pump at most once per frame, and PumpAll pumps on demand. During a
 * pump OnBody collects the body, and Finish stores the outcome when libcurl reports the transfer
 * done. The request owns its easy handle and frees it in Dispose.
 */
#include "engine/web/WebRequest.h"

#include <unordered_map>

#include <curl/curl.h>

#include "engine/core/Time.h"

namespace Engine {

// The process's one multi handle and the transfers it runs. Main thread only.
struct WebMulti {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, WebRequest*> running;
  // -1 until the first pump.
  int lastPumpFrame = -1;

  WebMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  // Detaches what is still running before the multi handle goes. The easy handles are not freed
  // here, as they belong to their requests.
  ~WebMulti() {
    for (auto& [easy, req] : running) {
      curl_multi_remove_handle(multi, easy);
      req->sent_ = false;
    }
    curl_multi_cleanup(multi);
  }
  static WebMulti& Get() {
    static WebMulti m;
    return m;
  }

  void Pump(int waitMs) {
    if (running.empty()) return;
    // Waits up to waitMs for network activity; with 0 the pump does not block.
    if (waitMs > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      WebRequest* req = it->second;
      // The result is copied out first because libcurl's message does not outlive the removal of
      // its handle.
      const int code = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      // Leaving the map before Finish means a later Dispose finds no entry and only frees the easy
      // handle.
      running.erase(it);
      req->Finish(code);
    }
  }
};

// Called by libcurl for each piece of the body, which is not null-terminated. Returning any other
// count than size * n would make libcurl fail the transfer.
std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t n, void* user) {
  DownloadHandler& handler = static_cast<WebRequest*>(user)->handler_;
  handler.data_.append(data, size * n);
  handler.received_ += size * n;
  return size * n;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

// Touching the multi here builds it before the first request is complete, so a static object
// initialised with a request is destroyed before the multi it needs in Dispose.
WebRequest::WebRequest(std::string url) : url_(std::move(url)) { WebMulti::Get(); }

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SendWebRequest() {
  // A request runs once: sending again, or sending after Abort, does nothing.
  if (sent_ || done_) return;
  CURL* easy = curl_easy_init();
  easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Redirects may not leave http(s) for file:// or anything else.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes libcurl require that the certificate matches the host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caInfo_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caInfo_.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
  // Limits the whole transfer, unlike the 30 seconds above, which cover connecting only. Zero or
  // less leaves the total time unlimited.
  if (timeoutSeconds_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
  // Keeps libcurl from using signals, for instance for its timeouts, which would affect the whole
  // process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps this buffer and the `this` pointer below, so the request must stay at its
  // address until the easy handle is freed; the destructor does that before the members go.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  WebMulti& m = WebMulti::Get();
  m.running[easy] = this;
  curl_multi_add_handle(m.multi, easy);
  sent_ = true;
}

// An HTTP status such as 404 still arrives as CURLE_OK, so error_ stays empty and only
// responseCode_ shows it. Without any response the code is 0.
void WebRequest::Finish(int curlCode) {
  CURL* easy = static_cast<CURL*>(easy_);
  long code = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
  responseCode_ = code;
  if (curlCode != CURLE_OK) {
    error_ = errorBuffer_[0] ? std::string(errorBuffer_)
                             : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
  }
  done_ = true;
  handler_.done_ = true;
}

void WebRequest::Abort() {
  if (done_) return;
  // Detaching first ensures no more body data arrives after the request counts as done. A request
  // that was never sent is marked done as well.
  Dispose();
  if (error_.empty()) error_ = "Request aborted";
  done_ = true;
  handler_.done_ = true;
}

void WebRequest::Dispose() {
  if (!easy_) return;
  CURL* easy = static_cast<CURL*>(easy_);
  WebMulti& m = WebMulti::Get();
  // An easy handle must leave the multi before its cleanup. The erase tells whether it is still
  // attached, since Pump has already removed finished ones.
  if (m.running.erase(easy)) curl_multi_remove_handle(m.multi, easy);
  curl_easy_cleanup(easy);
  easy_ = nullptr;
}

void WebRequest::PumpForFrame() {
  WebMulti& m = WebMulti::Get();
  // However many getters are polled in a frame, only the first one pumps. A loop that waits on
  // isDone within a single frame would therefore never see progress; PumpAll is the call for that.
  if (m.lastPumpFrame == Time::FrameCount()) return;
  m.lastPumpFrame = Time::FrameCount();
  m.Pump(0);
}

void WebRequest::PumpAll(int waitMs) {
  WebMulti& m = WebMulti::Get();
  // Counts as this frame's pump, so getters called later in the frame only read state.
  m.lastPumpFrame = Time::FrameCount();
  m.Pump(waitMs);
}

int WebRequest::RunningCount() { return static_cast<int>(WebMulti::Get().running.size()); }

bool WebRequest::isDone() {
  PumpForFrame();
  return done_;
}

std::uint64_t WebRequest::downloadedBytes() {
  PumpForFrame();
  return handler_.received_;
}

float WebRequest::downloadProgress() {
  PumpForFrame();
  if (done_) return 1.0f;
  // Asked until libcurl knows a positive length, then kept. Until then progress reads 0.
  if (easy_ && contentLength_ < 0) {
    curl_off_t len = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK &&
        len > 0)
      contentLength_ = len;
  }
  if (contentLength_ <= 0) return 0.0f;
  const double p = static_cast<double>(handler_.received_) / static_cast<double>(contentLength_);
  // 250 of 1000 bytes gives 0.25. With all bytes in but the transfer not yet finished it gives
  // 0.999, so 1 is reserved for done.
  return p >= 1.0 ? 0.999f : static_cast<float>(p);
}

long WebRequest::responseCode() {
  PumpForFrame();
  // While the handle lives the code is read from libcurl, so it can be known before the body is
  // complete; afterwards the stored value serves.
  if (!done_ && easy_) {
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
  }
  return responseCode_;
}

const std::string& WebRequest::error() {
  PumpForFrame();
  return error_;
}

bool WebRequest::isNetworkError() { return !error().empty(); }

// A failed transfer counts as a network error only, even if a status of 400 or more had arrived.
bool WebRequest::isHttpError() { return error().empty() && responseCode() >= 400; }

}  // namespace Engine
