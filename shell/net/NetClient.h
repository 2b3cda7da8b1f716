#pragma once
// The framework's own TCP client: one socket, outgoing messages sent one at a time in
// call order, a growable receive buffer cut into length-prefixed frames, and every
// completion brought back to the main thread through Scheduler::PostTask before any
// user callback runs.
//
// Frame, both directions: uint32 little-endian payload length L, then L payload bytes.
//
// Threads: the socket and the in-flight SendItem belong to the connection's strand on
// the socket threads; everything else (receive buffer, send queue, events, user
// callbacks) to the main thread. The state lives in a shared block that pending
// handlers keep alive, so destroying the client with operations in flight is safe.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "shell/net/ReceiveBuffer.h"

namespace Velmora {

using ConnectDelegate = std::function<void(bool isCompleted)>;
using DisconnectDelegate = std::function<void()>;
using ReceiveDelegate = std::function<void(const std::vector<std::uint8_t>& message)>;
using SendDelegate = std::function<void()>;

// One outgoing message: its whole frame, how much of it the socket has taken, and the
// callback to run once all of it has gone out.
class SendItem {
 public:
  SendItem() = default;
  SendItem(std::span<const std::uint8_t> payload, SendDelegate callback);

  // Writes the length (least significant byte first) and the payload from the start.
  // A payload longer than 32 bits can count is refused with std::length_error.
  void SetPayload(std::span<const std::uint8_t> payload);

  const std::vector<std::uint8_t>& Frame() const { return frame_; }
  std::size_t FrameLength() const { return frame_.size(); }
  std::uint32_t PayloadLength() const { return payloadLength_; }
  std::size_t sentOffset = 0;
  SendDelegate callback;

 private:
  std::vector<std::uint8_t> frame_;
  std::uint32_t payloadLength_ = 0;
};

class NetClient {
 public:
  static constexpr std::size_t kReceiveBlock = 2048;
  static constexpr std::uint32_t kDefaultMaxFrameLength = 16u * 1024u * 1024u;

  NetClient();
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Connects asynchronously; `completeDelegate` runs on the main thread with the outcome.
  void Connect(const std::string& host, int port, ConnectDelegate completeDelegate);
  // Starts receiving; call once after a successful connect, it then repeats by itself.
  void StartReceive();
  // Queues one message; `sendDelegate` runs on the main thread once it has gone out.
  void SendMsg(std::span<const std::uint8_t> data, SendDelegate sendDelegate = nullptr);
  // Shuts the socket down and raises DisconnectEvent on the calling thread.
  void Disconnect();
  // A send or receive that cannot start (the socket is not connected) is logged and
  // raises DisconnectEvent on the calling thread.

  // Raised at most once per client, on the main thread.
  Engine::Action<>& DisconnectEvent();
  Engine::Action<const std::vector<std::uint8_t>&>& ReceiveEvent();

  // Largest payload length accepted from the peer; a longer one disconnects.
  void SetMaxFrameLength(std::uint32_t bound);
  bool IsConnected() const;
  const ReceiveBuffer& Buffer() const;
  std::size_t QueuedSends() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Velmora
