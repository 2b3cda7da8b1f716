#include "framework/assets/BundleFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/hash/Md5.h"
#include "engine/web/WebRequest.h"

namespace fs = std::filesystem;

namespace Velmora {

// The one writer thread. Its queue is guarded by `mutex`; the main thread only adds
// to it, the thread takes everything at once and writes outside the lock. The thread
// touches only its queue, the writers (which hold no web request once queued) and the
// console, which is never destroyed: joining it when this object goes at exit is safe.
struct WriterThread {
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::shared_ptr<BundleFileWriter>> queue;
  bool stop = false;
  std::thread thread;

  static WriterThread& Get() {
    static WriterThread w;
    return w;
  }
  void Start() {
    std::lock_guard<std::mutex> l(mutex);
    if (thread.joinable()) return;
    thread = std::thread([this] { Run(); });
  }
  ~WriterThread() {
    {
      std::lock_guard<std::mutex> l(mutex);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }
  void Enqueue(std::shared_ptr<BundleFileWriter> w) {
    {
      std::lock_guard<std::mutex> l(mutex);
      queue.push_back(std::move(w));
    }
    wake.notify_all();
  }
  void Run() {
    std::vector<std::shared_ptr<BundleFileWriter>> local;
    for (;;) {
      {
        std::unique_lock<std::mutex> l(mutex);
        // Woken by new work, with the 50 ms round as a floor against lost wake-ups.
        wake.wait_for(l, std::chrono::milliseconds(50), [this] { return stop || !queue.empty(); });
        if (stop && queue.empty()) return;
        local.swap(queue);
      }
      for (auto& w : local) w->Write();
      local.clear();
    }
  }
};

void BundleFileWriter::StartThread() { WriterThread::Get().Start(); }

std::string BundleFileWriter::Md5Hex(const std::string& bytes) { return Engine::Md5::Hex(bytes); }

bool BundleFileWriter::IsVersionOf(const std::string& fileName, const std::string& stem) {
  if (fileName.size() <= stem.size() + 4 || fileName.compare(0, stem.size(), stem) != 0) return false;
  if (fileName[stem.size()] != '-' || fileName.compare(fileName.size() - 3, 3, ".ab") != 0) return false;
  const size_t begin = stem.size() + 1, end = fileName.size() - 3;
  if (begin >= end) return false;
  for (size_t i = begin; i < end; ++i)
    if (!std::isalnum(static_cast<unsigned char>(fileName[i]))) return false;
  return true;
}

namespace {
bool IsMd5(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
// Writes the whole file and waits until it is on the disk, so the rename that puts it
// into the cache can never leave a cached name over a short or empty file after a crash
// or a power cut.
void WriteDurably(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path + " for writing");
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      ok = false;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

BundleFileWriter::BundleFileWriter(std::string bundleName, std::string finalPath, std::int64_t expectedSize,
                                   std::string expectedMd5, std::string versionStem)
    : bundleName_(std::move(bundleName)),
      finalPath_(std::move(finalPath)),
      tempPath_(finalPath_ + ".temp"),
      expectedSize_(expectedSize),
      expectedMd5_(IsMd5(expectedMd5) ? Lower(expectedMd5) : std::string()),
      versionStem_(std::move(versionStem)) {}

BundleFileWriter::~BundleFileWriter() = default;

std::string BundleFileWriter::Error() const {
  std::lock_guard<std::mutex> l(mutex_);
  return error_;
}

void BundleFileWriter::SetError(std::string e) {
  std::lock_guard<std::mutex> l(mutex_);
  error_ = std::move(e);
}

void BundleFileWriter::Check() {
  if (state_.load() != New || !Error().empty() || !request_) return;
  if (!request_->isDone() || !request_->downloadHandler().isDone()) return;
  const long code = request_->responseCode();
  if (!request_->isNetworkError() && code >= 1 && code <= 399) {
    bytes_ = request_->downloadHandler().TakeData();
    // The request is main-thread only: let go of it here, before the writer thread may
    // hold the last reference to this writer.
    request_.reset();
    state_.store(Queued);
    WriterThread::Get().Enqueue(shared_from_this());
    return;
  }
  SetError("WriterError,download size not equal:" + std::to_string(request_->downloadedBytes()));
  request_.reset();
  std::error_code ec;
  fs::remove(tempPath_, ec);
  finished_.store(true, std::memory_order_release);
}

void BundleFileWriter::Abandon() {
  abandoned_.store(true);
  request_.reset();
  // A writer already handed to the thread cleans up after itself.
  if (state_.load() == New) {
    std::error_code ec;
    fs::remove(tempPath_, ec);
  }
}

void BundleFileWriter::Fail(const std::string& message) {
  std::error_code ec;
  fs::remove(tempPath_, ec);
  SetError(message);
  finished_.store(true, std::memory_order_release);
}

void BundleFileWriter::Write() {
  try {
    if (abandoned_.load()) {
      state_.store(Failed);
      Fail("WriterError,abandoned");
      return;
    }
    const fs::path temp(tempPath_);
    if (temp.has_parent_path()) fs::create_directories(temp.parent_path());
    WriteDurably(tempPath_, bytes_);
    state_.store(Written);
    if (expectedSize_ > 0 && static_cast<std::int64_t>(fs::file_size(temp)) != expectedSize_) {
      Fail("WriterError,file size not equal");
      return;
    }
    // Downloaded bundles carry the game's scripts: only the exact published bytes
    // may enter the cache.
    if (!expectedMd5_.empty() && Md5Hex(bytes_) != expectedMd5_) {
      Fail("WriterError,md5 not equal");
      return;
    }
    if (validator_) {
      const std::string bad = validator_(bytes_);
      if (!bad.empty()) {
        Fail("WriterError," + bad);
        return;
      }
    }
    std::error_code ec;
    fs::remove(finalPath_, ec);
    fs::rename(temp, finalPath_);
    if (!versionStem_.empty()) {
      const fs::path dir = fs::path(finalPath_).parent_path();
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file() || e.path() == fs::path(finalPath_)) continue;
        if (IsVersionOf(e.path().filename().string(), versionStem_)) fs::remove(e.path(), ec);
      }
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    finished_.store(true, std::memory_order_release);
  } catch (const std::exception& e) {
    // Failed, with the reason on the request, so its download ends instead of waiting.
    state_.store(Failed);
    Engine::Debug::LogError(std::string("BundleFileWriter: ") + e.what());
    Fail(std::string("WriterError,") + e.what());
  }
}

}  // namespace Velmora
