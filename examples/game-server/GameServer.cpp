/*
 * Serves length-prefixed binary frames over TCP from a single io thread. Accept makes a Session
 * per connection; its Read collects bytes, Cut splits them into whole frames, Answer appends each
 * reply to one buffer, and Queue and Write send the buffers one at a time. Sessions live through
 * the shared pointers held by their pending handlers, and their state needs no lock because only
 * the io thread touches it while that thread runs. Stop therefore joins the thread before it
 * closes sockets and drains the cancelled handlers.
 */
#include "examples/game-server/GameServer.h"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "examples/game-server/Protocol.h"

namespace GameServer {

namespace {

// Builds a server frame body field by field, little-endian.
class Body {
 public:
  template <class T>
  Body& Put(T v) {
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));  // little-endian hosts only
    return *this;
  }
  // The count is in bytes and has no terminator: "stats" becomes 5 0 0 0 and then five bytes.
  Body& Str(const std::string& s) {
    Put<std::int32_t>(static_cast<std::int32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  Body& StrN(const std::string& s, std::size_t width) {
    // A longer text is cut to the width and then has no zero at its end; "hp" with width 8 becomes
    // two letters and six zeros.
    std::string padded = s.substr(0, width);
    padded.resize(width, '\0');
    bytes_.insert(bytes_.end(), padded.begin(), padded.end());
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

void AppendServerFrame(std::vector<std::uint8_t>& out, std::uint16_t id,
                       const std::vector<std::uint8_t>& body) {
  // The length counts the id, the two zero bytes and the body, but not itself. A burst item with a
  // 4-byte body has length 8 and takes 12 bytes on the wire.
  const std::uint32_t length = static_cast<std::uint32_t>(body.size() + 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  out.push_back(static_cast<std::uint8_t>(id));
  out.push_back(static_cast<std::uint8_t>(id >> 8));
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), body.begin(), body.end());
}

// Reads request fields; a short body reads as zeros and empty texts.
class Fields {
 public:
  Fields(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  template <class T>
  T Get() {
    T v{};
    // pos_ never passes n_, so the subtraction cannot wrap. A field that does not fit reads as
    // zero and leaves pos_ where it was: with 3 bytes left, a uint32 gives 0 and the 3 bytes stay
    // unread.
    if (n_ - pos_ >= sizeof(T)) {
      std::memcpy(&v, p_ + pos_, sizeof(T));
      pos_ += sizeof(T);
    }
    return v;
  }
  std::string Str() {
    const std::int32_t n = Get<std::int32_t>();
    if (n <= 0) return {};
    // A count beyond the end is cut to what is there: a count of 100 before 5 bytes gives those 5
    // bytes.
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), n_ - pos_);
    std::string s(reinterpret_cast<const char*>(p_ + pos_), take);
    pos_ += take;
    return s;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

std::string Hex16(std::uint16_t v) {
  char buf[8];
  std::snprintf(buf, sizeof(buf), "0x%04X", v);
  return buf;
}

}  // namespace

// The pending accept handler owns a reference to this Impl, and the io_context inside Impl owns
// that handler. This cycle keeps Impl alive until the handler runs with an error and is dropped,
// which Stop brings about.
struct Server::Impl : std::enable_shared_from_this<Server::Impl> {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io};
  std::thread thread;
  LogSink log;
  std::atomic<std::uint16_t> port{0};
  std::atomic<std::int32_t> maxFrameLength{1 << 20};
  std::atomic<std::uint64_t> frames{0};
  std::atomic<std::uint64_t> sessions{0};
  struct Session;
  // Weak, so that the list does not keep an ended session and its socket alive; Stop uses it to
  // reach the sessions that still are.
  std::vector<std::weak_ptr<Session>> live;  // io thread, or after it has ended

  void Log(const std::string& line) {
    if (log) log(line);
  }

  struct Session : std::enable_shared_from_this<Session> {
    Session(Impl* owner, asio::ip::tcp::socket s, std::uint32_t number)
        : impl(owner), socket(std::move(s)), id(number) {}
    Impl* impl;  // the server outlives its sessions: Stop ends the io thread first
    asio::ip::tcp::socket socket;
    std::uint32_t id;
    std::vector<std::uint8_t> readBuffer = std::vector<std::uint8_t>(8192);
    std::vector<std::uint8_t> pending;
    // The front buffer is the one being sent. asio only refers to its memory, and push_back on a
    // deque leaves existing elements in place, so replies can be queued during a write.
    std::deque<std::vector<std::uint8_t>> writes;
    bool closeAfterWrites = false;  // a bye or a bad length: no more reading
    bool sawBye = false;

    void Read() {
      socket.async_read_some(
          asio::buffer(readBuffer), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
            if (ec) {
              self->impl->Log("session " + std::to_string(self->id) + " closed: " + ec.message());
              return;
            }
            self->pending.insert(self->pending.end(), self->readBuffer.begin(),
                                 self->readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
            // The next read starts only after the bytes were copied out and cut, so a single read
            // at a time uses readBuffer.
            if (self->Cut()) self->Read();
          });
    }

    // Answers the whole frames read so far, in order. A bye or a bad length ends the
    // session: the frames before it are answered, nothing after it is read, and the
    // socket closes once the replies are written. Returns false when the session ends.
    bool Cut() {
      std::size_t at = 0;
      std::vector<std::uint8_t> replies;
      // A read may end anywhere in a frame. With a 6-byte frame (length 2) and 3 more bytes, the
      // first pass moves `at` to 6, and the 3 bytes stay in `pending` for the next read.
      while (!closeAfterWrites && pending.size() - at >= 4) {
        std::int32_t length;
        std::memcpy(&length, pending.data() + at, 4);
        // Tested before waiting for the body, so a negative or huge length never makes the session
        // collect bytes. Below 2 there is no room for the message id.
        if (length < 2 || length > impl->maxFrameLength.load()) {
          impl->Log("session " + std::to_string(id) + ": bad frame length " + std::to_string(length) +
                    ", closing");
          closeAfterWrites = true;
          break;
        }
        if (pending.size() - at < 4 + static_cast<std::size_t>(length)) break;
        std::uint16_t msgId;
        std::memcpy(&msgId, pending.data() + at + 4, 2);
        Answer(msgId, pending.data() + at + 6, static_cast<std::size_t>(length) - 2, replies);
        at += 4 + static_cast<std::size_t>(length);
      }
      // Erased only after the loop, because the body pointers given to Answer point into
      // `pending`.
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
      // Three ways to end: with replies to send, the write handler closes after the last one; with
      // none but an earlier write under way, that write's handler closes; only when nothing is in
      // flight is the close done here.
      if (!replies.empty())
        Queue(std::move(replies));
      else if (closeAfterWrites && writes.empty())
        Close();
      return !closeAfterWrites;
    }

    // Ends the session without losing the replies on their way: a socket closed with
    // unread input resets the connection, and the peer may drop what it has not read
    // yet. So the sending side shuts down first, what still comes in is read and
    // dropped, and the socket closes when the peer closes its side.
    void Close() {
      // No Read is outstanding when this runs, since closeAfterWrites stops Cut's caller from
      // starting one; so Discard can use readBuffer again.
      asio::error_code ignored;
      socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
      Discard();
    }
    void Discard() {
      socket.async_read_some(asio::buffer(readBuffer),
                             [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                               if (!ec) return self->Discard();
                               asio::error_code ignored;
                               self->socket.close(ignored);
                             });
    }

    // Appends to `out` and sends nothing itself, so the replies to all frames cut from one read
    // leave in a single write.
    void Answer(std::uint16_t msgId, const std::uint8_t* body, std::size_t n,
                std::vector<std::uint8_t>& out) {
      impl->frames++;
      impl->Log("session " + std::to_string(id) + " got " + Hex16(msgId) + " with " + std::to_string(n) +
                " body bytes");
      Fields in(body, n);
      switch (msgId) {
        case kEcho:
          AppendServerFrame(out, kEcho, std::vector<std::uint8_t>(body, body + n));
          break;
        case kLogin: {
          const std::string name = in.Str();
          Body b;
          // The player id is the session number, which starts at 1 for the first accepted
          // connection.
          b.Put<std::uint8_t>(1).Put<std::uint32_t>(id).Str("welcome, " + name).StrN(kRealmName, 16);
          AppendServerFrame(out, kLoginReply, b.Bytes());
          break;
        }
        case kHeartbeat: {
          const auto seq = in.Get<std::uint32_t>();
          const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
          Body b;
          b.Put<std::uint32_t>(seq).Put<std::int64_t>(now);
          AppendServerFrame(out, kHeartbeatReply, b.Bytes());
          break;
        }
        case kBurst: {
          // A count of 5000 is cut to 1000, and the items carry the cut value, so a client can
          // rely on it to know the last one. A zero or absent count sends no frame at all.
          const std::uint16_t count = std::min<std::uint16_t>(in.Get<std::uint16_t>(), kMaxBurst);
          for (std::uint16_t i = 0; i < count; ++i) {
            Body b;
            b.Put<std::uint16_t>(i).Put<std::uint16_t>(count);
            AppendServerFrame(out, kBurstItem, b.Bytes());
          }
          break;
        }
        case kBye:
          AppendServerFrame(out, kByeReply, {});
          sawBye = true;
          closeAfterWrites = true;
          break;
        case kStats: {
          Body b;
          // The fields carry no tags, so order and width are the format. The explicit types
          // matter: a plain Put(7) would write a 4-byte int where two bytes are expected.
          b.Put<std::uint8_t>(0xFB)
              .Put<std::int16_t>(-2)
              .Put<std::uint16_t>(65535)
              .Put<std::int32_t>(-100000)
              .Put<std::uint32_t>(4000000000u)
              .Put<std::int64_t>(-1234567890123LL)
              .Put<std::uint16_t>(7)
              .Put<float>(1.5f)
              .Put<double>(2.25)
              .Str("stats")
              .StrN("hp", 8);
          AppendServerFrame(out, kStatsReply, b.Bytes());
          break;
        }
        default: {
          Body b;
          b.Put<std::uint16_t>(msgId);
          AppendServerFrame(out, kUnknownReply, b.Bytes());
          break;
        }
      }
    }

    void Queue(std::vector<std::uint8_t> bytes) {
      writes.push_back(std::move(bytes));
      // A size above 1 means a write is running, and its handler will take this buffer in turn.
      // Starting a second async_write on the socket could mix the bytes of the two.
      if (writes.size() == 1) Write();
    }

    void Write() {
      asio::async_write(socket, asio::buffer(writes.front()),
                        [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                          if (ec) return;
                          // The buffer may go only now that asio has finished reading from it.
                          self->writes.pop_front();
                          if (!self->writes.empty()) {
                            self->Write();
                          } else if (self->closeAfterWrites) {
                            self->Close();
                            self->impl->Log("session " + std::to_string(self->id) + " closed after " +
                                            (self->sawBye ? "bye" : "a bad frame length"));
                          }
                        });
    }
  };

  void Accept() {
    acceptor.async_accept(
        [self = shared_from_this()](const asio::error_code& ec, asio::ip::tcp::socket socket) {
          if (ec) return;  // the acceptor was closed
          asio::error_code ignored;
          socket.set_option(asio::ip::tcp::no_delay(true), ignored);
          const std::uint32_t number = static_cast<std::uint32_t>(++self->sessions);
          self->Log("session " + std::to_string(number) + " accepted");
          auto session = std::make_shared<Session>(self.get(), std::move(socket), number);
          // Ended sessions are swept at each accept, so the list does not grow with every
          // connection ever made.
          std::erase_if(self->live, [](const std::weak_ptr<Session>& w) { return w.expired(); });
          self->live.push_back(session);
          session->Read();
          self->Accept();
        });
  }
};

Server::Server(LogSink log) : impl_(std::make_shared<Impl>()) {
  impl_->log = log ? std::move(log) : LogSink([](const std::string& line) {
    std::printf("[game-server] %s\n", line.c_str());
    std::fflush(stdout);
  });
}

Server::~Server() { Stop(); }

bool Server::Start(std::uint16_t port) {
  if (impl_->thread.joinable()) return true;
  asio::error_code ec;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
  impl_->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    impl_->Log("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
    asio::error_code ignored;
    impl_->acceptor.close(ignored);
    return false;
  }
  // Asked from the socket, since with port 0 the system has just picked the number.
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Log("listening on 127.0.0.1:" + std::to_string(impl_->port.load()));
  // Queued before the thread starts: io.run() returns as soon as it has no work.
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
  return true;
}

// The order matters. Once the thread is joined no handler can run, so this thread may use the
// sockets and `live`. A second call, as from the destructor after a Stop, finds no joinable thread
// and returns.
void Server::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->io.stop();
  impl_->thread.join();
  asio::error_code ignored;
  impl_->acceptor.close(ignored);
  for (auto& weak : impl_->live) {
    if (auto session = weak.lock()) session->socket.close(ignored);
  }
  impl_->live.clear();
  // Dropping the handlers frees the sessions and closes their sockets.
  impl_->io.restart();
  // Runs the handlers that the closes above cancelled. They see an error and return, and with them
  // go their references to the sessions and to Impl.
  impl_->io.poll();
}

std::uint16_t Server::Port() const { return impl_->port; }
// Read anew for each frame, so a change also reaches sessions that are already open.
void Server::SetMaxFrameLength(std::int32_t bound) { impl_->maxFrameLength = bound; }
std::uint64_t Server::FramesReceived() const { return impl_->frames; }
std::uint64_t Server::SessionsAccepted() const { return impl_->sessions; }

}  // namespace GameServer
