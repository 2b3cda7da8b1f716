#pragma once
// Loopback helpers for the connection tests: a raw socket peer the test drives byte by
// byte, and a frame pump that steps the world until a condition holds.

#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/StepUntil.h"

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

// Steps frames of a thirtieth of a second until `done` holds; false only when the
// shared hang guard ran out.
inline bool PumpUntil(const std::function<bool()>& done) {
  return TestSupport::StepUntil(done, 1.0f / 30.0f);
}

// Waits (without stepping frames) until `done` holds.
inline bool WaitUntil(const std::function<bool()>& done) { return TestSupport::WaitUntil(done); }

inline void PutLE(Bytes& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A server frame: int32 length (= body + 4), uint16 id, uint16 0, body.
inline Bytes ServerFrame(std::uint16_t id, const Bytes& body) {
  Bytes f;
  PutLE(f, body.size() + 4, 4);
  PutLE(f, id, 2);
  PutLE(f, 0, 2);
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// A framework-client frame: uint32 length, payload.
inline Bytes LengthFrame(const Bytes& payload) {
  Bytes f;
  PutLE(f, payload.size(), 4);
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

// One accepted connection on 127.0.0.1, driven from the test thread. The waiting calls
// keep stepping frames (the clients finish their work on the main thread) and give up
// at the hang guard instead of hanging.
class RawPeer {
 public:
  RawPeer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {
    acceptor_.non_blocking(true);
  }
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

  bool Accept() {
    const bool ok = PumpUntil([&] {
      asio::error_code ec;
      acceptor_.accept(socket_, ec);
      return !ec;
    });
    if (!ok) return false;
    socket_.non_blocking(true);
    socket_.set_option(asio::ip::tcp::no_delay(true));
    return true;
  }
  void Send(const Bytes& bytes) {
    std::size_t at = 0;
    PumpUntil([&] {
      asio::error_code ec;
      at += socket_.write_some(asio::buffer(bytes.data() + at, bytes.size() - at), ec);
      return at == bytes.size() || (ec && ec != asio::error::would_block);
    });
  }
  // Exactly `n` bytes, or fewer when the client closed or the wait gave up.
  Bytes Read(std::size_t n) {
    Bytes out(n);
    std::size_t got = 0;
    PumpUntil([&] {
      asio::error_code ec;
      got += socket_.read_some(asio::buffer(out.data() + got, n - got), ec);
      return got == n || (ec && ec != asio::error::would_block);
    });
    out.resize(got);
    return out;
  }
  // True when the client has closed its side (a read ends with end of file or reset).
  bool SeesClose() {
    asio::error_code last;
    PumpUntil([&] {
      std::uint8_t b;
      asio::error_code ec;
      socket_.read_some(asio::buffer(&b, 1), ec);
      last = ec;
      return ec && ec != asio::error::would_block;
    });
    return last == asio::error::eof || last == asio::error::connection_reset;
  }
  void Close() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket socket_{io_};
};

// A port on 127.0.0.1 with nobody listening (bound once, then released).
inline std::uint16_t ClosedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
  const std::uint16_t port = a.local_endpoint().port();
  a.close();
  return port;
}

}  // namespace nettest
