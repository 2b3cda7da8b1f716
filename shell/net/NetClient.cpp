/*
 * Runs one TCP connection whose work is split between an asio strand and the main thread. Connect
 * resolves and connects on the strand, SendMsg queues frames that StartNextSend and SendRest write
 * one after another, and StartReceive and CutFrames alternate between a socket read and the
 * delivery of whole frames. Completions return through Scheduler::PostTask holding a shared
 * pointer to State, so the queue, the buffer and the plain flags stay with the main thread, while
 * the atomic connected flag is used from both sides. Once disconnected is set it stays set, so
 * after a disconnect a new connection needs a new client.
 */
#include "shell/net/NetClient.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <atomic>
#include <deque>
#include <exception>
#include <stdexcept>

#include "framework/logging/LogSystem.h"
#include "framework/schedule/Scheduler.h"
#include "shell/net/NetIo.h"

namespace Velmora {

namespace {
Logger& Log() {
  static Logger& logger = LogSystem::GetLogger("NetClient");
  return logger;
}
}  // namespace

SendItem::SendItem(std::span<const std::uint8_t> payload, SendDelegate cb) : callback(std::move(cb)) {
  SetPayload(payload);
}

void SendItem::SetPayload(std::span<const std::uint8_t> payload) {
  // Checked before anything is changed, so a refused payload leaves the item as it was and the
  // cast below cannot truncate.
  if (payload.size() > 0xFFFFFFFFull) throw std::length_error("NetClient message longer than 4 GiB");
  payloadLength_ = static_cast<std::uint32_t>(payload.size());
  frame_.clear();
  frame_.reserve(4 + payload.size());
  // Shifting out one byte at a time gives the same order on any host: a length of 300 (0x012C)
  // becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) frame_.push_back(static_cast<std::uint8_t>(payloadLength_ >> (8 * i)));
  frame_.insert(frame_.end(), payload.begin(), payload.end());
  // An item filled a second time must be sent from its first byte again.
  sentOffset = 0;
}

struct NetClient::State : std::enable_shared_from_this<NetClient::State> {
  State()
      : strand(asio::make_strand(Game::NetIo::Context())), resolver(strand), socket(strand), buffer(4096) {}

  // --- strand (socket threads) ---
  asio::strand<asio::io_context::executor_type> strand;
  // Built on the strand, like the socket, so their completion handlers run there one at a time.
  // The strand must stay declared above both, because members are initialised in declaration
  // order.
  asio::ip::tcp::resolver resolver;
  asio::ip::tcp::socket socket;
  // Atomic because the strand sets and clears it while the main thread reads it and, in
  // Disconnect, clears it.
  std::atomic<bool> connected{false};

  // --- main thread ---
  ReceiveBuffer buffer;
  std::deque<std::shared_ptr<SendItem>> sendQueue;
  // True from the moment an item is posted until its completion task asks for the next one;
  // SendMsg then only queues.
  bool sending = false;
  // At most one read may be pending, since it writes through a raw pointer into the buffer's
  // storage.
  bool receiving = false;
  bool disconnected = false;  // DisconnectEvent raised; nothing more is delivered
  bool alive = true;          // the owning NetClient exists
  std::uint32_t maxFrameLength = kDefaultMaxFrameLength;
  Engine::Action<> disconnectEvent;
  Engine::Action<const std::vector<std::uint8_t>&> receiveEvent;

  void RaiseDisconnect() {
    if (disconnected || !alive) return;
    // Set before the handlers run, so a handler that calls Disconnect again returns early instead
    // of raising the event twice.
    disconnected = true;
    disconnectEvent.Invoke();
  }

  // Main thread: an operation that cannot start on a socket that is not (or no longer)
  // connected ends the connection at once, on the calling thread.
  void FailToStart(const std::string& logPrefix) {
    const auto keep = shared_from_this();  // a disconnect handler may destroy the client
    Log().LogWarning(logPrefix + asio::error_code(asio::error::not_connected).message());
    CloseSocket(false);
    RaiseDisconnect();
  }

  void CloseSocket(bool logFailure) {
    // Posted so that closing never overlaps another operation on the socket. The captured pointer
    // keeps State alive even when the destructor is the caller.
    asio::post(strand, [self = shared_from_this(), logFailure] {
      asio::error_code ec;
      self->connected = false;
      self->resolver.cancel();
      if (self->socket.is_open()) {
        // Only the shutdown error is kept for the log; the close error goes to a separate variable
        // so it cannot overwrite it. Pending reads and writes then complete with an error.
        self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        asio::error_code ignored;
        self->socket.close(ignored);
      }
      if (ec && logFailure) Log().LogWarning("Socket disconnect: " + ec.message());
    });
  }

  void StartNextSend() {
    if (sendQueue.empty() || disconnected) {
      sending = false;
      return;
    }
    std::shared_ptr<SendItem> item = std::move(sendQueue.front());
    // The item leaves the queue before the connection check, so when the send cannot start it is
    // dropped and its callback does not run.
    sendQueue.pop_front();
    if (!connected) {
      sending = false;
      FailToStart("Socket send error: ");
      return;
    }
    sending = true;
    asio::post(strand, [self = shared_from_this(), item] { self->SendRest(item); });
  }

  // Strand: hands the rest of the frame to the socket; only this item is in flight.
  void SendRest(const std::shared_ptr<SendItem>& item) {
    // The socket may take less than it is offered. With a 14-byte frame and 5 bytes taken,
    // sentOffset becomes 5 and the next call offers the 9 bytes from there. The handler holds the
    // item, which keeps the frame's memory valid meanwhile.
    const std::uint8_t* at = item->Frame().data() + item->sentOffset;
    const std::size_t left = item->FrameLength() - item->sentOffset;
    socket.async_write_some(asio::buffer(at, left),
                            [self = shared_from_this(), item](const asio::error_code& ec, std::size_t n) {
                              if (ec) {
                                Log().LogWarning("Socket send: " + ec.message());
                                Scheduler::PostTask([self] {
                                  self->CloseSocket(false);
                                  self->RaiseDisconnect();
                                });
                                return;
                              }
                              item->sentOffset += n;
                              if (item->sentOffset < item->FrameLength()) {
                                self->SendRest(item);
                                return;
                              }
                              Scheduler::PostTask([self, item] {
                                if (!self->alive) return;
                                std::exception_ptr failure;
                                if (item->callback) {
                                  // While the callback runs, sending is still true, so a SendMsg
                                  // made inside it joins the queue and is picked up by
                                  // StartNextSend below.
                                  try {
                                    item->callback();
                                  } catch (...) {
                                    failure = std::current_exception();
                                  }
                                }
                                self->StartNextSend();
                                // Rethrown only after the next send has started, so a throwing
                                // callback cannot stall the queue.
                                if (failure) std::rethrow_exception(failure);
                              });
                            });
  }

  void CutFrames(std::size_t n) {
    if (!buffer.Submit(n)) Log().LogError("NetClient receive buffer submit out of range.");
    // Four unread bytes are needed before the length prefix can be read.
    while (buffer.Unread() > 3) {
      const std::uint8_t* p = buffer.Data() + buffer.ReadOffset();
      // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
      // shift into a sign bit. 2C 01 00 00 gives 44 + 256 = 300.
      const std::uint32_t length =
          static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
      // Tested before any room is made, so an oversized announced length cannot make the buffer
      // grow.
      if (length > maxFrameLength) {
        Log().LogError("NetClient frame length " + std::to_string(length) + " is over the bound of " +
                       std::to_string(maxFrameLength) + " bytes; disconnecting");
        CloseSocket(false);
        RaiseDisconnect();
        return;
      }
      // Added in 64 bits: with the bound raised to the maximum, a length of 4294967295 plus 4
      // would wrap to 3 in 32 bits.
      const std::uint64_t whole = static_cast<std::uint64_t>(length) + 4;
      if (buffer.Unread() < whole) {
        // Room for the whole frame at once: a large frame in small pieces is copied
        // a bounded number of times instead of once per piece.
        if (buffer.Capacity() - buffer.ReadOffset() < whole) buffer.MakeRoom(static_cast<std::size_t>(whole));
        return;
      }
      // Copied out before Consume, because p points into the buffer. A length of 0 still delivers
      // an empty message.
      std::vector<std::uint8_t> message(p + 4, p + whole);
      buffer.Consume(static_cast<std::size_t>(whole));
      // A throwing handler is logged and the loop goes on, so the frames behind this one are still
      // delivered.
      try {
        receiveEvent.Invoke(message);
      } catch (const std::exception& e) {
        Log().LogError(e);
      } catch (...) {
        Log().LogError(std::current_exception());
      }
      // The handler may have disconnected or destroyed the client; the frames still in the buffer
      // are then not delivered.
      if (disconnected || !alive) return;
    }
  }

  void StartReceive() {
    if (receiving || disconnected || !alive) return;
    if (!connected) {
      FailToStart("Socket receive: ");
      return;
    }
    // Room is reserved here on the main thread before the pointer is taken, and the strand then
    // reads straight into it without a further copy.
    const std::size_t offset = buffer.Reserve(kReceiveBlock);
    std::uint8_t* at = buffer.Data() + offset;
    receiving = true;
    asio::post(strand, [self = shared_from_this(), at] {
      self->socket.async_read_some(asio::buffer(at, kReceiveBlock),
                                   [self](const asio::error_code& ec, std::size_t n) {
                                     // The peer closing normally also arrives here, as an
                                     // end-of-file error, and so ends in the disconnect event.
                                     if (ec) {
                                       Log().LogWarning("Socket receive: " + ec.message());
                                       Scheduler::PostTask([self] {
                                         self->receiving = false;
                                         self->CloseSocket(false);
                                         self->RaiseDisconnect();
                                       });
                                       return;
                                     }
                                     Scheduler::PostTask([self, n] {
                                       // Cleared first, otherwise the StartReceive below would
                                       // return at its guard. The next read starts after the
                                       // frames are cut, so a slow main thread slows the reading
                                       // too.
                                       self->receiving = false;
                                       if (!self->alive || self->disconnected) return;
                                       self->CutFrames(n);
                                       self->StartReceive();
                                     });
                                   });
    });
  }
};

NetClient::NetClient() : state_(std::make_shared<State>()) {}

NetClient::~NetClient() {
  // Cleared before closing, so completion tasks that run later find it false and call no user
  // callback.
  state_->alive = false;
  state_->CloseSocket(false);
}

void NetClient::Connect(const std::string& host, int port, ConnectDelegate completeDelegate) {
  // The resolver and the socket belong to the strand, so the whole attempt runs there. A failed
  // attempt reports false to the callback and does not raise the disconnect event.
  asio::post(state_->strand, [self = state_, host, port, cb = std::move(completeDelegate)]() mutable {
    auto fail = [self](const std::string& why, ConnectDelegate cb) {
      Log().LogWarning("Socket connect: " + why);
      if (cb)
        Scheduler::PostTask([self, cb] {
          if (self->alive) cb(false);
        });
    };
    // Checked inside the posted work so that a bad port, such as 70000, is reported later on the
    // main thread like any other failure.
    if (port < 0 || port > 65535) {
      fail("invalid port " + std::to_string(port), std::move(cb));
      return;
    }
    self->resolver.async_resolve(
        host, std::to_string(port), asio::ip::resolver_base::numeric_service,
        [self, cb = std::move(cb), fail](const asio::error_code& ec,
                                         asio::ip::tcp::resolver::results_type results) mutable {
          if (ec) {
            fail(ec.message(), std::move(cb));
            return;
          }
          // Tries the resolved endpoints in turn until one accepts.
          asio::async_connect(self->socket, results,
                              [self, cb = std::move(cb), fail](const asio::error_code& cec,
                                                               const asio::ip::tcp::endpoint&) mutable {
                                if (cec) {
                                  fail(cec.message(), std::move(cb));
                                  return;
                                }
                                asio::error_code ignored;
                                // Sends small frames without waiting to merge them; a failure is
                                // ignored because the connection works without the option.
                                self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                                // Set before the callback is posted, so the callback can call
                                // StartReceive or SendMsg at once.
                                self->connected = true;
                                if (cb)
                                  Scheduler::PostTask([self, cb] {
                                    if (self->alive) cb(true);
                                  });
                              });
        });
  });
}

void NetClient::StartReceive() { state_->StartReceive(); }

void NetClient::SendMsg(std::span<const std::uint8_t> data, SendDelegate sendDelegate) {
  std::shared_ptr<SendItem> item;
  try {
    // The payload is copied into the frame, so the caller's span need only last for this call. If
    // the frame cannot be built, the connection ends and the delegate does not run.
    item = std::make_shared<SendItem>(data, std::move(sendDelegate));
  } catch (const std::exception& e) {
    Log().LogWarning(std::string("Socket send error: ") + e.what());
    state_->CloseSocket(false);
    state_->RaiseDisconnect();
    return;
  }
  state_->sendQueue.push_back(std::move(item));
  if (!state_->sending) state_->StartNextSend();
}

void NetClient::Disconnect() {
  if (!state_->connected || state_->disconnected) return;
  // Cleared here at once, because the posted close clears it only when the strand gets to it.
  state_->connected = false;
  state_->CloseSocket(true);
  state_->RaiseDisconnect();
}

Engine::Action<>& NetClient::DisconnectEvent() { return state_->disconnectEvent; }
Engine::Action<const std::vector<std::uint8_t>&>& NetClient::ReceiveEvent() { return state_->receiveEvent; }
void NetClient::SetMaxFrameLength(std::uint32_t bound) { state_->maxFrameLength = bound; }
// Needs both flags: after an error, disconnected can already be set while the strand has not yet
// cleared connected.
bool NetClient::IsConnected() const { return state_->connected && !state_->disconnected; }
const ReceiveBuffer& NetClient::Buffer() const { return state_->buffer; }
// Does not count the item being written, which has already left the queue.
std::size_t NetClient::QueuedSends() const { return state_->sendQueue.size(); }

}  // namespace Velmora
