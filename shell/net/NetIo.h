#pragma once
// The socket threads: one asio io_context shared by every connection, run by its own
// thread(s) from the first use until the process exits. Connections put their
// asynchronous operations on a strand of this context, so reads, writes and closes of
// one connection never run at the same time. Nothing here touches the main thread.

#include <asio/io_context.hpp>

namespace Game {

class NetIo {
 public:
  // The shared context; its threads start on the first call.
  static asio::io_context& Context();
};

}  // namespace Game
