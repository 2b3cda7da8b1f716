/*
 * Runs one connection as a chain of asio handlers on a strand: resolve, connect, then a read loop
 * in which each successful read starts the next. Received bytes are cut into frames that wait in a
 * queue until Update hands them out. Outgoing messages collect in a pending buffer, which Flush
 * swaps out and writes as one block. Failures and peer closes go through Disconnected, where an
 * atomic exchange lets a single Disconnect event out; Close detaches the event queue and ends
 * silently.
 */
#include "shell/net/SocketClient.h"

#include <algorithm>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "engine/core/Debug.h"
#include "framework/logging/LogSystem.h"
#include "shell/net/NetIo.h"

namespace Game {

std::uint32_t SocketClient::NextNetId() {
  // An odd multiplier is a bijection on 32 bits, so the ids stay distinct for 2^32
  // connections while not reading as a sequence; 0 is skipped (it means "none").
  static std::atomic<std::uint32_t> counter{0};
  for (;;) {
    const std::uint32_t n = ++counter;
    const std::uint32_t id = (n * 0x9E3779B1u) ^ 0x5A17C3E5u;
    if (id != 0) return id;
  }
}

SocketClient::SocketClient(std::uint32_t netId, std::int32_t maxFrameLength)
    : netId_(netId),
      strand_(asio::make_strand(NetIo::Context())),
      resolver_(strand_),
      socket_(strand_),
      connectTimer_(strand_),
      cutter_(maxFrameLength) {}

SocketClient::~SocketClient() = default;

void SocketClient::OnRegister(std::shared_ptr<ConnectEventQueue> events) {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  events_ = std::move(events);
}

// Once Disconnected or Close has taken the queue link away, a late event is dropped here.
void SocketClient::Push(const ConnectEvent& e) {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  if (events_) events_->Push(e);
}

std::uint32_t SocketClient::ConnectServer(const std::string& host, int port, int timeoutMs) {
  // Resolving runs on the socket threads too: a slow name server never stalls a frame.
  asio::post(strand_,
             [self = shared_from_this(), host, port, timeoutMs] { self->DoResolve(host, port, timeoutMs); });
  return netId_;
}

void SocketClient::DoResolve(std::string host, int port, int timeoutMs) {
  if (closed_) return;
  if (port < 0 || port > 65535) {
    Fail("invalid port " + std::to_string(port) + " for host " + host, true);
    return;
  }
  resolver_.async_resolve(
      host, std::to_string(port), asio::ip::resolver_base::numeric_service,
      [self = shared_from_this(), host, timeoutMs](const asio::error_code& ec,
                                                   asio::ip::tcp::resolver::results_type results) {
        if (self->closed_) return;
        if (ec || results.empty()) {
          self->Fail((ec ? ec.message() : std::string("no address")) + " (host " + host + ")", true);
          return;
        }
        // The first address alone is tried.
        self->DoConnect(results.begin()->endpoint(), timeoutMs);
      });
}

void SocketClient::DoConnect(const asio::ip::tcp::endpoint& endpoint, int timeoutMs) {
  asio::error_code ec;
  socket_.open(endpoint.protocol(), ec);
  if (!ec) socket_.set_option(asio::ip::tcp::no_delay(true), ec);
  if (ec) {
    Fail(ec.message(), true);
    return;
  }
  // A timeout of 0 or less arms no timer and leaves the limit to the operating system.
  if (timeoutMs > 0) {
    connectTimer_.expires_after(std::chrono::milliseconds(timeoutMs));
    connectTimer_.async_wait([self = shared_from_this()](const asio::error_code& tec) {
      if (tec || self->closed_ || self->connected_) return;
      // Set before the close, because closing aborts the pending connect and its handler reads
      // this flag to report a timeout instead of a cancelled operation.
      self->timedOut_ = true;
      asio::error_code ignored;
      self->socket_.close(ignored);
    });
  }
  socket_.async_connect(endpoint, [self = shared_from_this(), timeoutMs](const asio::error_code& cec) {
    self->connectTimer_.cancel();
    if (self->closed_) return;
    if (cec) {
      const std::string why =
          self->timedOut_ ? "connect timed out after " + std::to_string(timeoutMs) + " ms" : cec.message();
      self->Fail("OnConnect--->>>" + why, true);
      return;
    }
    self->connected_ = true;
    // Pushed before the first read starts, so a Disconnect caused by reading cannot come ahead of
    // it in the event queue.
    self->Push({ConnectEvent::Connect, true, self->netId_, self->netId_});
    self->StartRead();
  });
}

void SocketClient::Fail(const std::string& logLine, bool connectFailed) {
  if (closed_) return;
  Engine::Debug::LogError(logLine);
  // Must precede Disconnected, which takes the queue link away. A failed connect therefore yields
  // two events: Connect with false, then Disconnect.
  if (connectFailed) Push({ConnectEvent::Connect, false, netId_, netId_});
  Disconnected(logLine, false);
}

void SocketClient::StartRead() {
  std::uint8_t* at = cutter_.Prepare(MAX_READ);
  lastReadAt_ = static_cast<std::size_t>(at - cutter_.Data());
  socket_.async_read_some(
      asio::buffer(at, MAX_READ),
      [self = shared_from_this()](const asio::error_code& ec, std::size_t n) { self->OnRead(ec, n); });
}

void SocketClient::OnRead(const asio::error_code& ec, std::size_t n) {
  if (closed_) return;
  if (ec || n == 0) {
    // The peer closed or reset: frames already queued stay and are delivered first.
    Disconnected(ec ? ec.message() : "peer closed", false);
    return;
  }
  lastReadSize_ = n;
  const CutResult cut = cutter_.Commit(n, [this](std::vector<std::uint8_t>&& frame) {
    auto reader = std::make_shared<ByteReader>(std::move(frame));
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (!dropped_) mRecvDatas_.push_back(std::move(reader));
  });
  buffered_ = cutter_.Buffered();
  if (!cut.ok()) {
    PrintBytes();
    Engine::Debug::LogError("SocketClient frame length error: length[" + std::to_string(cut.length) +
                            "] allowed[" + std::to_string(kServerHeaderLength) + ".." +
                            std::to_string(cutter_.MaxLength()) + "] net_id[" + std::to_string(netId_) +
                            "], closing the connection");
    // Frames cut ahead of the bad length stay queued, as dropQueue is false, and can still be
    // delivered.
    Disconnected("frame length error", false);
    return;
  }
  StartRead();
}

// True means the frame was queued, not that it was sent; a later write error shows up as a
// Disconnect event. An exception while framing closes the connection and returns false.
bool SocketClient::WriteMessage(std::uint16_t msgId, const std::uint8_t* data, std::int32_t dataLength) {
  if (!connected_ || closed_) {
    Engine::Debug::LogError("client.connected----->>false");
    return false;
  }
  try {
    // Checked before the cast to size_t, where -1 would turn into a huge length.
    if (dataLength < 0) throw std::invalid_argument("negative data length " + std::to_string(dataLength));
    bool post = false;
    {
      // Appended whole under the lock, so frames keep call order and never interleave.
      std::lock_guard<std::mutex> lock(outMutex_);
      AppendClientFrame(outPending_, msgId, data, static_cast<std::size_t>(dataLength));
      // Only the first message since the last swap posts a Flush: three sends before the strand
      // runs give one post and one write.
      post = !flushPosted_;
      flushPosted_ = true;
    }
    if (post) asio::post(strand_, [self = shared_from_this()] { self->Flush(); });
    return true;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("WriteMessage--->>>") + e.what());
    Disconnected(e.what(), false);
    return false;
  }
}

void SocketClient::Flush() {
  // Returning early leaves flushPosted_ true, so sends made during a write only append; the Flush
  // from the completion takes them and resets the flag.
  if (closed_ || writeInFlight_) return;  // the completion flushes again
  {
    std::lock_guard<std::mutex> lock(outMutex_);
    flushPosted_ = false;
    writing_.clear();
    // The write reads from writing_ until it completes, so new messages need a separate buffer to
    // grow in. The swap also keeps the lock short and reuses both allocations.
    writing_.swap(outPending_);
  }
  if (writing_.empty()) return;
  // Everything queued since the last write goes out as one write: fewer system calls
  // for bursts of small messages, still one write in flight.
  writeInFlight_ = true;
  asio::async_write(socket_, asio::buffer(writing_),
                    [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                      self->writeInFlight_ = false;
                      if (self->closed_) return;
                      if (ec) {
                        Engine::Debug::LogError("OnWrite--->>>" + ec.message());
                        self->Disconnected(ec.message(), false);
                        return;
                      }
                      self->Flush();
                    });
}

// With limit 2 and five frames queued, two are delivered and three wait for a later call; limit 0
// delivers nothing.
void SocketClient::Update(int limit, const Deliver& deliver) {
  for (int delivered = 0; limit < 0 || delivered < limit; ++delivered) {
    ByteReaderPtr reader;
    {
      // Held only to take one frame. The deliver callback may close this connection, and DropQueue
      // locks the same mutex, so holding it across the call would deadlock. Checking dropped_ on
      // every pass ends delivery after such a close.
      std::lock_guard<std::mutex> lock(queueMutex_);
      if (dropped_ || mRecvDatas_.empty()) return;
      reader = std::move(mRecvDatas_.front());
      mRecvDatas_.pop_front();
    }
    std::uint16_t id = 0, ignored = 0;
    reader->Read(id);  // the cutter guarantees these four bytes
    reader->Read(ignored);
    if (!deliver(netId_, id, std::move(reader))) return;
  }
}

std::size_t SocketClient::QueuedCount() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return dropped_ ? 0 : mRecvDatas_.size();
}

void SocketClient::Disconnected(const std::string& /*reason*/, bool dropQueue) {
  // Runs even if the connection is already closed: after a peer close kept its frames, a close
  // asked for by the scripts still discards them.
  if (dropQueue) DropQueue();
  std::shared_ptr<ConnectEventQueue> events;
  {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    // The exchange and the taking of the link share one lock, so when the strand and the main
    // thread close at once, one of them gets the link and the other returns.
    if (closed_.exchange(true)) return;
    events = std::move(events_);
    events_.reset();
  }
  connected_ = false;
  CloseSocket();
  if (events) events->Push({ConnectEvent::Disconnect, false, netId_, netId_});
}

void SocketClient::Close() {
  {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.reset();
    // A later Disconnected finds this set and returns without an event.
    closed_ = true;
  }
  connected_ = false;
  DropQueue();
  CloseSocket();
}

void SocketClient::DropQueue() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  // Set under the queue lock and never reset, so a read being cut on the strand at this moment
  // cannot add frames after the clear.
  dropped_ = true;
  for (ByteReaderPtr& r : mRecvDatas_) r->Close();
  mRecvDatas_.clear();
}

void SocketClient::Destroy() { Close(); }

void SocketClient::CloseSocket() {
  // On the strand, so it never races a read or write completion of this connection.
  asio::post(strand_, [self = shared_from_this()] {
    asio::error_code ignored;
    self->connectTimer_.cancel();
    // Pending operations complete with an error; their handlers see closed_ and return, releasing
    // their hold on the client.
    self->resolver_.cancel();
    self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    self->socket_.close(ignored);
    self->writing_.clear();
    self->cutter_.Clear();
    self->buffered_ = 0;
  });
}

void SocketClient::PrintBytes() {
  // Only from the strand (the read buffer is the socket's); raw server bytes go to the
  // debug level only.
  static const char* hex = "0123456789ABCDEF";
  // Clamps the start and then the size to the buffer: with capacity 8192, offset 8000 and 500
  // bytes read, 192 bytes are printed.
  const std::size_t size =
      std::min(lastReadSize_, cutter_.Capacity() - std::min(lastReadAt_, cutter_.Capacity()));
  const std::uint8_t* at = cutter_.Data() + lastReadAt_;
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: 0x3F becomes "3" and then "F".
    text.push_back(hex[at[i] >> 4]);
    text.push_back(hex[at[i] & 15]);
  }
  Velmora::LogSystem::GetLogger("SocketClient").LogDebug(std::move(text));
}

}  // namespace Game
