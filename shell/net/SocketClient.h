#pragma once
// One TCP connection to a game server. It connects asynchronously, writes frames one at
// a time in call order, reads on the socket threads, cuts the stream into frames and
// queues each frame for the main thread, where the manager's per-frame update hands
// them to the codec.
//
// Threads: every socket operation runs on this connection's strand of the shared
// context. The received-frame queue is guarded by queueMutex_ (strand and main thread);
// the event queue link by eventsMutex_ (any thread); connected_/closed_ are atomics.
// Everything else belongs to the strand. The manager holds the client by shared_ptr and
// so do the pending handlers, so a closed client is never freed under a handler.

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "shell/net/ByteReader.h"
#include "shell/net/ConnectEvent.h"
#include "shell/net/FrameCutter.h"

namespace Game {

class NetworkManager;

class SocketClient : public std::enable_shared_from_this<SocketClient> {
 public:
  static constexpr std::size_t MAX_READ = 8192;

  // A fresh id, unique among the ids handed out by this process (not sequential).
  static std::uint32_t NextNetId();

  explicit SocketClient(std::uint32_t netId, std::int32_t maxFrameLength = kDefaultMaxFrameLength);
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  void OnRegister(std::shared_ptr<ConnectEventQueue> events);
  // Starts resolving and connecting on the socket threads; returns the net id at once.
  std::uint32_t ConnectServer(const std::string& host, int port, int timeoutMs);
  // Frames (msgId, the first `dataLength` bytes of `data`) and queues the write.
  bool WriteMessage(std::uint16_t msgId, const std::uint8_t* data, std::int32_t dataLength);

  // Main thread: hands up to `limit` queued frames (all when limit < 0) to `deliver` as
  // (net id, message id, reader positioned at the body); stops when `deliver` says false.
  using Deliver = std::function<bool(std::uint32_t, std::uint16_t, ByteReaderPtr)>;
  void Update(int limit, const Deliver& deliver);

  // Closes and queues one Disconnect event unless the connection was already closed.
  // `dropQueue`: a close the scripts asked for drops what was received and not yet
  // delivered; a close by the peer or a failure keeps it, so it is delivered first.
  void Disconnected(const std::string& reason, bool dropQueue = true);
  // Closes without an event (the manager is going).
  void Close();
  void Destroy();

  std::uint32_t netId() const { return netId_; }
  std::uint32_t connectHandle() const { return netId_; }
  bool connected() const { return connected_.load(); }
  bool closed() const { return closed_.load(); }
  std::size_t QueuedCount() const;
  std::size_t RemainingBytes() const { return buffered_.load(); }
  // Main thread (the manager): frames are delivered only after the connect event has
  // reached the scripts, so a greeting sent at once never overtakes it.
  bool ConnectReported() const { return connectReported_; }
  void MarkConnectReported() { connectReported_ = true; }
  // Logs the bytes of the last read as hexadecimal, at debug level only (they are the
  // server's). Socket threads only (the connection's strand).
  void PrintBytes();

 private:
  void DoResolve(std::string host, int port, int timeoutMs);
  void DoConnect(const asio::ip::tcp::endpoint& endpoint, int timeoutMs);
  void StartRead();
  void OnRead(const asio::error_code& ec, std::size_t n);
  void Flush();
  void Fail(const std::string& logLine, bool connectFailed);
  void Push(const ConnectEvent& e);
  void CloseSocket();
  void DropQueue();

  const std::uint32_t netId_;
  asio::strand<asio::io_context::executor_type> strand_;
  asio::ip::tcp::resolver resolver_;
  asio::ip::tcp::socket socket_;
  asio::steady_timer connectTimer_;
  bool timedOut_ = false;
  // Reads land straight in the cutter's buffer, MAX_READ bytes at a time.
  FrameCutter cutter_;
  std::size_t lastReadAt_ = 0;
  std::size_t lastReadSize_ = 0;
  // The one write in flight (strand only).
  std::vector<std::uint8_t> writing_;
  bool writeInFlight_ = false;

  // Frames waiting for the next write, appended whole in call order by WriteMessage;
  // guarded by outMutex_ (main thread appends, strand takes).
  std::mutex outMutex_;
  std::vector<std::uint8_t> outPending_;
  bool flushPosted_ = false;

  std::atomic<bool> connected_{false};
  std::atomic<bool> closed_{false};
  std::atomic<bool> dropped_{false};
  std::atomic<std::size_t> buffered_{0};

  mutable std::mutex queueMutex_;
  std::deque<ByteReaderPtr> mRecvDatas_;

  bool connectReported_ = false;

  std::mutex eventsMutex_;
  std::shared_ptr<ConnectEventQueue> events_;
};

}  // namespace Game
