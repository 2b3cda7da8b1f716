// The receive buffer under any order of reserve, submit, consume and make-room, against
// a model that is just the unread bytes: the window always holds exactly those, in
// order, and the offsets stay within the capacity.
//
// Input: a starting capacity byte, then steps of an operation byte and a size byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "shell/net/ReceiveBuffer.h"

namespace {

void CheckWindow(const Velmora::ReceiveBuffer& b, const std::string& model, const char* after) {
  FUZZ_CHECK(b.ReadOffset() <= b.WriteOffset() && b.WriteOffset() <= b.Capacity(), after);
  FUZZ_CHECK(b.Unread() == model.size(), std::string(after) + ": " + std::to_string(b.Unread()) +
                                             " unread instead of " + std::to_string(model.size()));
  FUZZ_CHECK(model.empty() || std::memcmp(b.Data() + b.ReadOffset(), model.data(), model.size()) == 0, after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ByteSource in(FuzzSupport::Bytes(data, size));
  Velmora::ReceiveBuffer b(in.U8());
  std::string model;
  std::uint8_t next = 0;  // the bytes "received" are a running count
  auto receive = [&](std::size_t at, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) b.Data()[at + i] = ++next;
  };
  while (!in.Empty()) {
    const std::uint8_t op = in.U8();
    const std::size_t n = static_cast<std::size_t>(in.U8()) * (op & 0x10 ? 16 : 1);
    switch (op % 4) {
      case 0: {
        const std::size_t at = b.Reserve(n);
        FUZZ_CHECK(at == b.WriteOffset() && b.Capacity() - at >= n, "Reserve");
        CheckWindow(b, model, "Reserve");
        const std::size_t got = n / 2 + (op & 1);  // a receive fills part of what was asked for
        receive(at, std::min(got, n));
        for (std::size_t i = 0; i < std::min(got, n); ++i)
          model.push_back(static_cast<char>(b.Data()[at + i]));
        FUZZ_CHECK(b.Submit(std::min(got, n)), "Submit within a reservation");
        CheckWindow(b, model, "Submit");
        break;
      }
      case 1: {
        // A submit of a count no reservation covered: refused when it passes the end.
        const std::size_t room = b.Capacity() - b.WriteOffset();
        const std::size_t at = b.WriteOffset();
        if (n <= room) receive(at, n);
        const bool ok = b.Submit(n);
        FUZZ_CHECK(ok == (n <= room), "Submit past the capacity");
        for (std::size_t i = at; i < b.WriteOffset(); ++i) model.push_back(static_cast<char>(b.Data()[i]));
        CheckWindow(b, model, "Submit");
        break;
      }
      case 2:
        b.Consume(n);
        model.erase(0, n);
        CheckWindow(b, model, "Consume");
        break;
      default: {
        const std::size_t before = b.Capacity();
        b.MakeRoom(n);
        FUZZ_CHECK(b.ReadOffset() == 0 && b.Capacity() >= n, "MakeRoom");
        FUZZ_CHECK(before >= n ? b.Capacity() == before : b.Capacity() == std::max(n, model.size()),
                   "MakeRoom grew");
        CheckWindow(b, model, "MakeRoom");
      }
    }
  }
  return 0;
}
