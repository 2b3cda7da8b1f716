/*
 * Owns the game's socket clients and brings their messages and connection events to the script
 * callbacks. connectAsyn registers a client under a fresh id, and send and disconnect look it up
 * by that id. Update first drains received frames through OnRecv, then HandleEvents reports
 * connects and disconnects taken from a queue shared with the clients. A callback may destroy the
 * manager, so both loops check the life record and tornDown_ before going on.
 */
#include "shell/net/NetworkManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "shell/net/MsgHandler.h"

namespace Game {

void NetworkManager::NetworkManagerDic::Set(int key, int value) {
  for (auto& e : entries_) {
    if (e.first == key) {
      // Replaced in place, so the key keeps its position; PacingLimit depends on the order of
      // entries.
      e.second = value;
      return;
    }
  }
  entries_.emplace_back(key, value);
}

bool NetworkManager::NetworkManagerDic::TryGet(int key, int& value) const {
  for (const auto& e : entries_) {
    if (e.first == key) {
      value = e.second;
      return true;
    }
  }
  // The caller's value is left untouched when the key is absent.
  return false;
}

bool NetworkManager::NetworkManagerDic::ContainsKey(int key) const {
  int ignored = 0;
  return TryGet(key, ignored);
}

bool NetworkManager::NetworkManagerDic::Remove(int key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

namespace {
// The codec's way out: the registered manager's connection, none while there is no manager.
bool SendThroughManager(std::uint32_t netId, std::uint16_t msgType, std::span<const std::uint8_t> data,
                        std::int32_t dataLength) {
  NetworkManager* mgr = NetworkManager::Singleton();
  return mgr && mgr->send(netId, msgType, data, dataLength);
}
}  // namespace

// The queue is held by shared pointer because connectAsyn also hands it to the clients it creates.
NetworkManager::NetworkManager() : m_ConnectEvent(std::make_shared<ConnectEventQueue>()) {
  MsgHandler::SetTransport(&SendThroughManager);
}

NetworkManager::~NetworkManager() {
  // Destroyed without OnDestroy (never awoken): still close what it opened.
  if (!tornDown_) {
    m_ConnectEvent->Close();
    for (auto& c : m_SocketList) c->Destroy();
  }
}

void NetworkManager::Awake() {
  // Cleared first so that a repeated call does not duplicate keys. The order of the entries is
  // kept.
  keys.clear();
  for (const auto& e : m_recvCfgList.Entries()) keys.push_back(e.first);
}

// Returns the value of the first key, in list order, that is greater than the queued count. With
// 10→1 and 50→5, 20 queued frames skip key 10 and give 5, while 60 match nothing and give -1. A
// negative value becomes 0, so it cannot be mistaken for -1.
int NetworkManager::PacingLimit(std::size_t queued) const {
  for (int key : keys) {
    if (key < 0 || static_cast<std::size_t>(key) <= queued) continue;
    int value = 0;
    if (m_recvCfgList.TryGet(key, value)) return value < 0 ? 0 : value;
  }
  return -1;
}

std::uint32_t NetworkManager::connectAsyn(const std::string& ip, int port, int timeout) {
  // Ids still held by a client are skipped, so a new connection cannot take over an existing
  // entry.
  std::uint32_t id = SocketClient::NextNetId();
  while (m_Sockets.count(id)) id = SocketClient::NextNetId();
  auto client = std::make_shared<SocketClient>(id, maxFrameLength_);
  client->OnRegister(m_ConnectEvent);
  // Stored in both containers before connecting, so the client can already be found when its first
  // event is handled.
  m_Sockets.emplace(id, client);
  m_SocketList.push_back(client);
  return client->ConnectServer(ip, port, timeout);
}

void NetworkManager::disconnect(std::uint32_t netId) {
  if (auto client = FindClient(netId)) client->Disconnected("initiative disconnect", true);
}

bool NetworkManager::send(std::uint32_t netId, std::uint16_t msgType, std::span<const std::uint8_t> data,
                          std::int32_t dataLength) {
  auto client = FindClient(netId);
  if (!client) return false;
  // The sign is tested before the cast, since -1 as size_t would be a huge number. A dataLength
  // shorter than the span is allowed.
  if (dataLength < 0 || static_cast<std::size_t>(dataLength) > data.size()) {
    Engine::Debug::LogError("NetworkManager::send length error: msg_type[" + std::to_string(msgType) +
                            "] length[" + std::to_string(dataLength) + "] available[" +
                            std::to_string(data.size()) + "]");
    return false;
  }
  return client->WriteMessage(msgType, data.data(), dataLength);
}

void NetworkManager::OnConnected(bool isSuc, std::uint32_t handle, std::uint32_t netId) {
  // Just queued; the script callback runs later, from HandleEvents.
  m_ConnectEvent->Push({ConnectEvent::Connect, isSuc, handle, netId});
}

void NetworkManager::OnDisConnected(std::uint32_t netId) {
  m_ConnectEvent->Push({ConnectEvent::Disconnect, false, netId, netId});
}

void NetworkManager::OnRecv(std::uint32_t netId, std::uint16_t cmd, ByteReaderPtr reader) {
  // Handed over before the callback, which receives just the command and the connection id, not
  // the reader.
  MsgHandler::getInstance()->SetRecvMsg(cmd, std::move(reader));
  if (!m_RecvFunc) return;
  try {
    m_RecvFunc(cmd, netId);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

// Returns a shared pointer, so the client outlives a Remove made while the caller still uses it.
std::shared_ptr<SocketClient> NetworkManager::FindClient(std::uint32_t netId) const {
  auto it = m_Sockets.find(netId);
  return it == m_Sockets.end() ? nullptr : it->second;
}

void NetworkManager::Remove(std::uint32_t netId) {
  // Both containers must lose the client together: one serves lookups, the other the walk in
  // Update.
  m_Sockets.erase(netId);
  m_SocketList.erase(std::remove_if(m_SocketList.begin(), m_SocketList.end(),
                                    [netId](const auto& c) { return c->netId() == netId; }),
                     m_SocketList.end());
}

void NetworkManager::Update() {
  // A handler may destroy this component; the life record says when to stop.
  const std::shared_ptr<Engine::ObjectLife> life = Life();
  // A snapshot: handlers may open or close connections meanwhile.
  const std::vector<std::shared_ptr<SocketClient>> clients = m_SocketList;
  for (const auto& client : clients) {
    // life is tested first because tornDown_ is a member and must not be read once the component
    // is gone.
    if (!life->alive || tornDown_) return;
    // Frames wait until the connect event has been handled, so the script hears of a connection
    // before its first message.
    if (!client->ConnectReported()) continue;
    const std::size_t queued = client->QueuedCount();
    if (queued == 0) continue;
    client->Update(PacingLimit(queued),
                   [this, &life](std::uint32_t netId, std::uint16_t cmd, ByteReaderPtr reader) {
                     if (!life->alive || tornDown_) return false;
                     OnRecv(netId, cmd, std::move(reader));
                     // The return value tells the client whether to go on; it is false once the
                     // callback has destroyed or torn down the manager.
                     return life->alive && !tornDown_;
                   });
  }
  if (!life->alive || tornDown_) return;
  HandleEvents(life);
}

void NetworkManager::HandleEvents(const std::shared_ptr<Engine::ObjectLife>& life) {
  std::vector<ConnectEvent> events;
  // Events held back last time come before the newly queued ones, which keeps the order for each
  // connection.
  events.swap(heldEvents_);
  m_ConnectEvent->TakeInto(events);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!life->alive || tornDown_) return;
    const ConnectEvent& e = events[i];
    auto client = FindClient(e.netId);
    try {
      if (e.eve == ConnectEvent::Disconnect) {
        // Frames that arrived whole before the peer closed go to the scripts first.
        if (client && client->ConnectReported() && client->QueuedCount() > 0) {
          heldEvents_.push_back(e);
          continue;
        }
        // Removed before the callback, so a send to this id from inside it already returns false.
        Remove(e.netId);
        if (m_DisConnectFunc) m_DisConnectFunc(e.netId);
      } else {
        // Marked before the callback, so frames are released even if the callback throws.
        if (client) client->MarkConnectReported();
        if (m_ConnectFunc) m_ConnectFunc(e.suc, e.conHandle, e.netId);
      }
    } catch (const std::exception& ex) {
      // Caught per event, so one failing callback does not lose the rest of the batch.
      Engine::Debug::LogException(ex);
    }
  }
}

// The two socket counts should match; a difference means the map and the list are out of step.
// Held disconnects are included in ceLen.
void NetworkManager::LogState() {
  Engine::Debug::LogError("NetworkMgr State=cfgListCout=" + std::to_string(m_recvCfgList.Count()) +
                          ",keysCount=" + std::to_string(keys.size()) +
                          ",socketLen=" + std::to_string(m_Sockets.size()) +
                          ",socketListLen=" + std::to_string(m_SocketList.size()) +
                          ",ceLen=" + std::to_string(m_ConnectEvent->Count() + heldEvents_.size()));
}

void NetworkManager::OnDestroy() {
  if (!tornDown_) {
    // Set before the clients are closed, so an Update loop further up the stack stops and a second
    // call skips this cleanup.
    tornDown_ = true;
    m_ConnectEvent->Close();
    for (auto& [id, client] : m_Sockets) client->Close();
    // The list still holds the clients after the map is emptied, so Destroy can run on them next.
    m_Sockets.clear();
    for (auto& client : m_SocketList) client->Destroy();
    m_SocketList.clear();
    heldEvents_.clear();
    m_ConnectFunc = nullptr;
    m_DisConnectFunc = nullptr;
    m_RecvFunc = nullptr;
  }
  ComponentSingleton<NetworkManager>::OnDestroy();
  Engine::Debug::Log("~NetworkManager was destroy");
}

}  // namespace Game
