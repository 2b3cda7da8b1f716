// Framed messages over loopback through the game's server connection, against raw
// blocking send and recv of the same bytes on the same loopback. Two body sizes (16 B
// and 64 KiB), both directions: the client receiving server frames (read, cut, queue,
// deliver) and the client sending (frame, queue, one write in flight).
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "shell/net/SocketClient.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
const asio::ip::address_v4 kLoopback = asio::ip::make_address_v4("127.0.0.1");

// Messages and seconds over all iterations, per benchmark and body size, for the
// messages-per-second and MB/s figures of the report line.
std::map<std::string, std::pair<double, double>> g_rates;

// Times one call of a benchmark function from this object's construction to its destruction, then
// stores the totals under `key`. Google Benchmark may call the function several times with growing
// iteration counts; each call overwrites the entry, so the last one stays. Declare it after the
// sockets are connected, so that setup stays out of the seconds.
struct RateScope {
  std::string key;
  double messages;
  benchmark::State& state;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  ~RateScope() {
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The iteration count is read here because it is final only once the loop has ended. `state`
    // is held by reference and must outlive this object.
    g_rates[key] = {messages * static_cast<double>(state.iterations()), secs};
  }
};

// Messages per iteration: 4000 small ones come to 96,000 bytes at 24 bytes a frame, while 64 large
// ones are already about 4.2 MB.
std::size_t Batch(std::size_t body) { return body <= 64 ? 4000 : 64; }

// Builds `count` identical frames back to back, each an 8-byte header followed by the body. The
// raw benchmarks send the same buffer, so both sides move equal bytes.
Bytes ServerFrames(std::size_t body, std::size_t count) {
  Bytes one(8 + body, 0xAB);
  // The length counts what follows its own four bytes: a 16-byte body gives 20 in a 24-byte frame.
  // It is copied in the host's byte order.
  const std::uint32_t length = static_cast<std::uint32_t>(body + 4);
  std::memcpy(one.data(), &length, 4);
  one[4] = 1;
  one[5] = 0;
  one[6] = one[7] = 0;
  Bytes all;
  all.reserve(one.size() * count);
  for (std::size_t i = 0; i < count; ++i) all.insert(all.end(), one.begin(), one.end());
  return all;
}

// A connected pair of plain blocking sockets on loopback.
struct RawPair {
  // Declared before the sockets, which are built on it and must be destroyed first.
  asio::io_context io;
  asio::ip::tcp::socket a{io}, b{io};
  RawPair() {
    // Port 0 lets the system pick a free port. The acceptor is already listening, so the blocking
    // connect can finish through the backlog before accept is called on this same thread.
    asio::ip::tcp::acceptor acc(io, {kLoopback, 0});
    a.connect(acc.local_endpoint());
    acc.accept(b);
    // Without this, small frames could be held back and merged, and the figure would show that
    // delay.
    a.set_option(asio::ip::tcp::no_delay(true));
    b.set_option(asio::ip::tcp::no_delay(true));
  }
};

// Writes `frames` frame by frame (one send per frame, like the client does).
void SendFrames(asio::ip::tcp::socket& s, const Bytes& all, std::size_t frameSize) {
  // The buffer must hold a whole number of frames, since every write takes a full `frameSize` and
  // a partial last frame would be read past the end.
  for (std::size_t at = 0; at < all.size(); at += frameSize)
    asio::write(s, asio::buffer(all.data() + at, frameSize));
}

// Reads in chunks of up to 8 KiB, whatever the frame borders, until `total` bytes have come. A
// total larger than what the peer sends leaves it blocked.
void DrainBytes(asio::ip::tcp::socket& s, std::size_t total) {
  std::vector<std::uint8_t> buf(8192);
  std::size_t got = 0;
  while (got < total) got += s.read_some(asio::buffer(buf));
}

void BM_RawRecv(benchmark::State& state) {
  const std::size_t body = static_cast<std::size_t>(state.range(0)), count = Batch(body);
  const Bytes all = ServerFrames(body, count);
  RawPair pair;
  RateScope rate{"RawRecv/" + std::to_string(body), static_cast<double>(count), state};
  for (auto _ : state) {
    // The sender needs its own thread: a large batch can fill the socket buffers, and a blocking
    // send would then wait for a reader that never runs.
    std::thread sender([&] { SendFrames(pair.a, all, 8 + body); });
    DrainBytes(pair.b, all.size());
    sender.join();
  }
  state.counters["units"] = static_cast<double>(count);
}

void BM_SocketClientRecv(benchmark::State& state) {
  const std::size_t body = static_cast<std::size_t>(state.range(0)), count = Batch(body);
  const Bytes all = ServerFrames(body, count);
  asio::io_context io;
  asio::ip::tcp::acceptor acc(io, {kLoopback, 0});
  auto client = std::make_shared<Game::SocketClient>(Game::SocketClient::NextNetId());
  client->OnRegister(std::make_shared<Game::ConnectEventQueue>());
  // The acceptor is listening before the client connects, and its real port is read back because
  // it was bound to port 0.
  client->ConnectServer("127.0.0.1", acc.local_endpoint().port(), 3000);
  asio::ip::tcp::socket peer(io);
  acc.accept(peer);
  peer.set_option(asio::ip::tcp::no_delay(true));
  while (!client->connected()) std::this_thread::yield();
  std::size_t delivered = 0;
  const Game::SocketClient::Deliver deliver = [&](std::uint32_t, std::uint16_t,
                                                  const Game::ByteReaderPtr& r) {
    benchmark::DoNotOptimize(r->Remaining());
    ++delivered;
    return true;
  };
  RateScope rate{"SocketClientRecv/" + std::to_string(body), static_cast<double>(count), state};
  for (auto _ : state) {
    // Each iteration counts its own batch from zero, and the loop below ends only when `deliver`
    // has run for all of it.
    delivered = 0;
    std::thread sender([&] { SendFrames(peer, all, 8 + body); });
    while (delivered < count) {
      client->Update(-1, deliver);  // the manager's per-frame delivery, polled as fast as it can go
      if (delivered < count) std::this_thread::yield();
    }
    sender.join();
  }
  client->Close();
  state.counters["units"] = static_cast<double>(count);
}

void BM_RawSend(benchmark::State& state) {
  const std::size_t body = static_cast<std::size_t>(state.range(0)), count = Batch(body);
  const Bytes all = ServerFrames(body, count);  // same byte count as a client frame + 2
  RawPair pair;
  RateScope rate{"RawSend/" + std::to_string(body), static_cast<double>(count), state};
  for (auto _ : state) {
    std::thread receiver([&] { DrainBytes(pair.b, count * (6 + body)); });
    // A client frame is 6 + body bytes, two fewer than a server frame, so only that much of the
    // buffer is sent: 88,000 of 96,000 bytes for 16-byte bodies. The contents do not matter, as
    // the receiver only counts.
    SendFrames(pair.a, Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count * (6 + body))),
               6 + body);
    receiver.join();
  }
  state.counters["units"] = static_cast<double>(count);
}

void BM_SocketClientSend(benchmark::State& state) {
  const std::size_t body = static_cast<std::size_t>(state.range(0)), count = Batch(body);
  const Bytes payload(body, 0xCD);
  asio::io_context io;
  asio::ip::tcp::acceptor acc(io, {kLoopback, 0});
  auto client = std::make_shared<Game::SocketClient>(Game::SocketClient::NextNetId());
  client->OnRegister(std::make_shared<Game::ConnectEventQueue>());
  client->ConnectServer("127.0.0.1", acc.local_endpoint().port(), 3000);
  asio::ip::tcp::socket peer(io);
  acc.accept(peer);
  while (!client->connected()) std::this_thread::yield();
  RateScope rate{"SocketClientSend/" + std::to_string(body), static_cast<double>(count), state};
  for (auto _ : state) {
    // The batch counts as sent once the peer has read every byte, not when WriteMessage returns.
    // The drain total therefore has to match the client's framing exactly, or the join never ends.
    std::thread receiver([&] { DrainBytes(peer, count * (6 + body)); });
    for (std::size_t i = 0; i < count; ++i)
      client->WriteMessage(1, payload.data(), static_cast<std::int32_t>(payload.size()));
    receiver.join();
  }
  client->Close();
  state.counters["units"] = static_cast<double>(count);
}

// Wall time is used because much of the work happens on other threads, which the main thread's CPU
// time would miss. It also adds "/real_time" to the benchmark names, which the names built in main
// must repeat.
BENCHMARK(BM_RawRecv)->Arg(16)->Arg(65536)->UseRealTime();
BENCHMARK(BM_SocketClientRecv)->Arg(16)->Arg(65536)->UseRealTime();
BENCHMARK(BM_RawSend)->Arg(16)->Arg(65536)->UseRealTime();
BENCHMARK(BM_SocketClientSend)->Arg(16)->Arg(65536)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<velmora_bench::Comparison> lines;
  for (const char* dir : {"Recv", "Send"}) {
    // These sizes must match the registered arguments, since they become part of the names looked
    // up, such as "BM_RawRecv/16/real_time".
    for (int body : {16, 65536}) {
      char label[160], baseline[64], figure[64];
      std::snprintf(label, sizeof(label),
                    "framed %s, %s bodies, time per message vs raw blocking (goal throughput >= 0.8x)",
                    dir[0] == 'R' ? "receive" : "send", body == 16 ? "16 B" : "64 KiB");
      std::snprintf(baseline, sizeof(baseline), "BM_Raw%s/%d/real_time", dir, body);
      std::snprintf(figure, sizeof(figure), "BM_SocketClient%s/%d/real_time", dir, body);
      lines.push_back({label, baseline, figure, "ns", nullptr});
    }
  }
  // Fills in the `extra` text left null above, recovering size and direction from the baseline
  // name.
  for (auto& l : lines) {
    const std::string body = l.baseline.find("65536") != std::string::npos ? "65536" : "16";
    const std::string dir = l.baseline.find("Recv") != std::string::npos ? "Recv" : "Send";
    // Captured by value because the callback outlives this loop's locals. It reads `g_rates` when
    // called, so the benchmarks must have run by then.
    l.extra = [body, dir] {
      auto rate = [&](const std::string& key) {
        const auto it = g_rates.find(key);
        // A benchmark that did not run, for instance because it was filtered out, gives a rate of
        // 0 instead of a division by zero.
        const double msgs =
            it == g_rates.end() || it->second.second <= 0 ? 0 : it->second.first / it->second.second;
        // Megabytes count the bodies alone, without headers: 100,000 messages of 16 bytes a second
        // give 1.6 MB/s.
        return std::pair<double, double>(msgs, msgs * std::stod(body) / 1e6);
      };
      // The key has to be spelled as the RateScope of that benchmark spells it, for example
      // "RawRecv/16".
      const auto raw = rate(std::string("Raw").append(dir).append("/").append(body));
      const auto ours = rate(std::string("SocketClient").append(dir).append("/").append(body));
      char buf[200];
      std::snprintf(buf, sizeof(buf),
                    "raw %.0f msg/s %.1f MB/s, framed %.0f msg/s %.1f MB/s, throughput %.2fx", raw.first,
                    raw.second, ours.first, ours.second, raw.first > 0 ? ours.first / raw.first : 0.0);
      return std::string(buf);
    };
  }
  return velmora_bench::RunAndReport(argc, argv, lines);
}
