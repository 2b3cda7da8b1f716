#include "shell/net/NetIo.h"

#include <asio/executor_work_guard.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace Game {

namespace {
// The context itself is never destroyed: sockets owned by objects that outlive this
// holder (other statics) still close against a live context at exit. Only the threads
// are stopped and joined, so no handler runs while the rest of the process tears down.
struct IoThreads {
  asio::io_context* context = new asio::io_context();
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{context->get_executor()};
  std::vector<std::thread> threads;

  IoThreads() {
    threads.emplace_back([this] { context->run(); });
  }
  ~IoThreads() {
    work.reset();
    context->stop();
    for (std::thread& t : threads) t.join();
  }
};
}  // namespace

asio::io_context& NetIo::Context() {
  static IoThreads io;
  return *io.context;
}

}  // namespace Game
