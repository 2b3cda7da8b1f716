#pragma once
// Where bundle files come from. The cache directory, the application package and the
// download address are three sources behind one small interface (is the file there,
// its size, its bytes, bring it to hand), so whoever opens a bundle is handed a file
// and never asks where it came from. Sources answer with a result: a reason and the
// name it failed on, never a throw and never a log line; the layers the scripts see
// turn the reasons into their fixed texts. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Velmora {

enum class SourceError {
  None,
  InvalidName,  // a name or hash that could leave the cache directory
  NotFound,     // this source has no such file (or no address to fetch it from)
  Unreadable,   // there, but its bytes cannot be read
  Transfer,     // the download failed; the detail says how
};

// Which file of a bundle is wanted.
enum class BundleLookup {
  Exact,        // the file of this very version
  AnyVersion,   // any version of the bundle (first in name order)
  Unversioned,  // the file named after the bundle alone (manifests, the file information)
};

struct BundleKey {
  std::string name;
  std::string hash;  // empty for unversioned files
  BundleLookup lookup = BundleLookup::Exact;
  bool Versioned() const { return lookup != BundleLookup::Unversioned; }
};

// A file the engine can open.
struct BundleLocation {
  std::string path;
  bool inCache = false;  // a cached file may be deleted when it proves unreadable
  bool empty() const { return path.empty(); }
};

template <class T>
struct SourceResult {
  SourceError error = SourceError::None;
  std::string name;    // the bundle or file it failed on
  std::string detail;  // the words of the layer below (a response code, a writer's reason)
  T value{};
  bool ok() const { return error == SourceError::None; }
};

// Bringing one file to hand: done at once for a file that is there, a transfer into
// the cache for a download. Polled each frame until it ends.
class BundleFetch {
 public:
  virtual ~BundleFetch() = default;
  // One frame of work; true once the fetch has ended and Result() holds the outcome.
  virtual bool Poll() { return true; }
  // The file at hand. A download leaves `value` empty: the file is in the cache now.
  const SourceResult<BundleLocation>& Result() const { return result_; }
  // Where it is fetched from, for the texts: empty for a file already at hand.
  virtual const std::string& Address() const;
  virtual std::uint64_t BytesDownloaded() const { return 0; }
  virtual float Progress() const { return 0; }
  virtual std::uint64_t DownloadSpeed() const { return 0; }

  // A fetch that has already ended with `result`.
  static std::shared_ptr<BundleFetch> Ended(SourceResult<BundleLocation> result);

 protected:
  SourceResult<BundleLocation> result_;
};

class BundleSource {
 public:
  virtual ~BundleSource() = default;
  // Whether the source holds the file, and where.
  virtual SourceResult<BundleLocation> Exists(const BundleKey& key) = 0;
  // The file's length in bytes.
  virtual SourceResult<std::uint64_t> Size(const BundleKey& key) = 0;
  // The whole file.
  virtual SourceResult<std::string> Read(const BundleKey& key) = 0;
  // Brings the file to hand.
  virtual std::shared_ptr<BundleFetch> Open(const BundleKey& key) = 0;
};

}  // namespace Velmora
