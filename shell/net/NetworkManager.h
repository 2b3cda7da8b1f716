#pragma once
// The component that owns every server connection of the game. It turns the socket
// threads' events into calls of the scripts' three handlers on the main thread and
// paces the delivery of received messages per frame.
//
// Each frame (Update): every connection's queued frames are handed to the codec and
// the receive handler (as many as the pacing table allows), then the pending connect
// and disconnect events are handled in arrival order. Handlers may open and close
// connections, or destroy the manager, while this runs.
//
// Threads: main thread only, except that connections push their events into the
// shared ConnectEventQueue from the socket threads (it has its own mutex).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "shell/net/ByteReader.h"
#include "shell/net/ConnectEvent.h"
#include "shell/net/FrameCutter.h"
#include "shell/net/SocketClient.h"

namespace Game {

class NetworkManager : public ComponentSingleton<NetworkManager> {
 public:
  // The pacing table as set on the component: key = a queue length, value = the most
  // messages delivered per frame while the queue is shorter than that key. Keeps the
  // order in which entries were set, which is the order the keys are walked in.
  class NetworkManagerDic {
   public:
    void Set(int key, int value);
    bool TryGet(int key, int& value) const;
    bool ContainsKey(int key) const;
    bool Remove(int key);
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::pair<int, int>>& Entries() const { return entries_; }

   private:
    std::vector<std::pair<int, int>> entries_;
  };

  using ConnectHandler = std::function<void(bool success, std::uint32_t handle, std::uint32_t netId)>;
  using DisconnectHandler = std::function<void(std::uint32_t netId)>;
  using RecvHandler = std::function<void(std::uint16_t messageId, std::uint32_t netId)>;

  NetworkManagerDic m_recvCfgList;
  std::vector<int> keys;
  // Largest length a server frame may announce (message id, ignored field and body);
  // a longer one closes that connection. Applies to connections opened afterwards.
  std::int32_t MaxFrameLength() const { return maxFrameLength_; }
  void SetMaxFrameLength(std::int32_t length) { maxFrameLength_ = length; }

  NetworkManager();
  ~NetworkManager() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Returns the new connection's id at once; the outcome reaches the connect handler.
  std::uint32_t connectAsyn(const std::string& ip, int port, int timeout = 3000);
  void disconnect(std::uint32_t netId);
  // False for an unknown id, a length below 0 or beyond `data`, or a refused write.
  bool send(std::uint32_t netId, std::uint16_t msgType, std::span<const std::uint8_t> data,
            std::int32_t dataLength);

  void setConnectHandler(ConnectHandler f) { m_ConnectFunc = std::move(f); }
  void setDisconnectHandler(DisconnectHandler f) { m_DisConnectFunc = std::move(f); }
  void setRecvHandler(RecvHandler f) { m_RecvFunc = std::move(f); }

  // Any thread.
  void OnConnected(bool isSuc, std::uint32_t handle, std::uint32_t netId);
  void OnDisConnected(std::uint32_t netId);
  // Installs `reader` as the codec's current message and calls the receive handler.
  void OnRecv(std::uint32_t netId, std::uint16_t cmd, ByteReaderPtr reader);

  void LogState();

  // The most messages to deliver this frame with `queued` waiting; -1 for no limit.
  int PacingLimit(std::size_t queued) const;

  std::size_t SocketCount() const { return m_Sockets.size(); }
  std::size_t SocketListCount() const { return m_SocketList.size(); }
  std::shared_ptr<SocketClient> FindClient(std::uint32_t netId) const;

 private:
  void HandleEvents(const std::shared_ptr<Engine::ObjectLife>& life);
  void Remove(std::uint32_t netId);

  ConnectHandler m_ConnectFunc;
  DisconnectHandler m_DisConnectFunc;
  RecvHandler m_RecvFunc;
  std::unordered_map<std::uint32_t, std::shared_ptr<SocketClient>> m_Sockets;
  std::vector<std::shared_ptr<SocketClient>> m_SocketList;
  std::shared_ptr<ConnectEventQueue> m_ConnectEvent;
  // Disconnects waiting for frames that arrived before the peer closed.
  std::vector<ConnectEvent> heldEvents_;
  std::int32_t maxFrameLength_ = kDefaultMaxFrameLength;
  bool tornDown_ = false;
};

}  // namespace Game
