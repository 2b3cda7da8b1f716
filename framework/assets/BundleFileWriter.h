#pragma once
// Writes a downloaded body to its cache file on the one background writer thread, so
// the main thread never touches the disk for downloads. The file enters the cache only
// after its size (when known) and its MD5 (when the file information gives one) match:
// the body goes to "<final>.temp" first, reaches the disk (fsync), and only then is
// renamed over the final path; on any mismatch or failure the temporary file is deleted
// and the cache keeps what it had. After a versioned write, the bundle's other versions
// are deleted.
//
// Threads: Check, Abandon and the getters run on the main thread; Write runs on the
// writer thread. The web request is the main thread's: Check and Abandon let go of it,
// so the writer thread never releases one. `state_` is atomic; the error text is
// guarded by `mutex_` and published before `finished_` is set (release), which the
// main thread reads (acquire).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {
class WebRequest;
}

namespace Velmora {

class BundleFileWriter : public std::enable_shared_from_this<BundleFileWriter> {
 public:
  enum State : int { New = 0, Queued = 1, Written = 2, Failed = 3 };

  // `expectedSize` 0: no size check. `expectedMd5` is checked when it is 32
  // hexadecimal digits. `versionStem` (the bundle name's file-name part) is set for
  // versioned files, whose other versions are deleted once this one is in place.
  BundleFileWriter(std::string bundleName, std::string finalPath, std::int64_t expectedSize,
                   std::string expectedMd5, std::string versionStem);
  ~BundleFileWriter();

  void SetWebRequest(std::shared_ptr<Engine::WebRequest> request) { request_ = std::move(request); }
  // Checks a body before it may replace the cached file (empty answer: good). Runs on
  // the writer thread, so it must only look at the bytes.
  using Validator = std::function<std::string(const std::string& bytes)>;
  void SetValidator(Validator v) { validator_ = std::move(v); }

  // Main thread, each frame of the download: once the transfer is over, hands a good
  // body to the writer thread, or records the failure of a bad one.
  void Check();
  // Drops a writer whose download failed: deletes its temporary file.
  void Abandon();

  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  std::string Error() const;
  int GetState() const { return state_.load(); }
  const std::string& FinalPath() const { return finalPath_; }
  const std::string& TempPath() const { return tempPath_; }
  const std::string& BundleName() const { return bundleName_; }

  // The thread starts with the first cache store; later calls do nothing.
  static void StartThread();
  // Lower-case hexadecimal MD5 of the bytes.
  static std::string Md5Hex(const std::string& bytes);
  // True for a versioned cache file name of `stem`: "<stem>-<hash>.ab", hash [0-9A-Za-z]+.
  static bool IsVersionOf(const std::string& fileName, const std::string& stem);

 private:
  friend struct WriterThread;
  void Write();  // writer thread
  void SetError(std::string e);
  void Fail(const std::string& message);

  std::string bundleName_;
  std::string finalPath_;
  std::string tempPath_;
  std::int64_t expectedSize_;
  std::string expectedMd5_;
  std::string versionStem_;
  std::shared_ptr<Engine::WebRequest> request_;
  Validator validator_;
  std::string bytes_;
  std::atomic<int> state_{New};
  std::atomic<bool> finished_{false};
  std::atomic<bool> abandoned_{false};
  mutable std::mutex mutex_;
  std::string error_;
};

}  // namespace Velmora
