// Writing and reading one 20-field message (mixed widths, two texts) through the codec,
// against copying the same bytes in and out with memcpy: once through the cursors a C++
// handler uses, once through the per-field calls the scripts' calls go through. Also
// counts allocations per message, which must not grow with the number of fields.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "shell/net/MsgHandler.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions; they pair with each other,
// which the compiler cannot see across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Game::MsgHandler;

void WriteMessage(MsgHandler& h, int i) {
  h.SetSendMsgType(0x0102);
  h.WriteBegin();
  h.WriteUChar(static_cast<std::uint8_t>(i));
  h.WriteShort(-2);
  h.WriteUShort(65535);
  h.WriteInt(i);
  h.WriteUInt(4000000000u);
  h.WriteLL(-1234567890123LL);
  h.WriteFloat(1.5f);
  h.WriteDouble(2.25);
  h.WriteStr("player-name");
  h.WriteInt(7);
  h.WriteUShort(3);
  h.WriteChar(1);
  h.WriteLL(i);
  h.WriteFloat(0.25f);
  h.WriteStrN("hp", 8);
  h.WriteUInt(42);
  h.WriteShort(5);
  h.WriteDouble(9.5);
  h.WriteInt(-1);
  h.WriteUChar(0);
}

// The same message through the cursors.
void WriteMessage(MsgHandler::Writer& w, int i) {
  w.WriteUChar(static_cast<std::uint8_t>(i));
  w.WriteShort(-2);
  w.WriteUShort(65535);
  w.WriteInt(i);
  w.WriteUInt(4000000000u);
  w.WriteLL(-1234567890123LL);
  w.WriteFloat(1.5f);
  w.WriteDouble(2.25);
  w.WriteStr("player-name");
  w.WriteInt(7);
  w.WriteUShort(3);
  w.WriteChar(1);
  w.WriteLL(i);
  w.WriteFloat(0.25f);
  w.WriteStrN("hp", 8);
  w.WriteUInt(42);
  w.WriteShort(5);
  w.WriteDouble(9.5);
  w.WriteInt(-1);
  w.WriteUChar(0);
}

// Each field lands in its own member, as a handler reading a message into its
// values would: the work matches the baseline's copy out, with no arithmetic added.
struct Fields {
  double v[18];
  std::size_t text[2];
};

void ReadMessage(MsgHandler& h, Fields& f) {
  f.v[0] = h.ReadUChar();
  f.v[1] = h.ReadShort();
  f.v[2] = h.ReadUShort();
  f.v[3] = h.ReadInt();
  f.v[4] = h.ReadUInt();
  f.v[5] = h.ReadLL();
  f.v[6] = h.ReadFloat();
  f.v[7] = h.ReadDouble();
  f.text[0] = h.ReadStrN(h.ReadInt()).size();
  f.v[8] = h.ReadInt();
  f.v[9] = h.ReadUShort();
  f.v[10] = h.ReadChar();
  f.v[11] = h.ReadLL();
  f.v[12] = h.ReadFloat();
  f.text[1] = h.ReadStrN(8).size();
  f.v[13] = h.ReadUInt();
  f.v[14] = h.ReadShort();
  f.v[15] = h.ReadDouble();
  f.v[16] = h.ReadInt();
  f.v[17] = h.ReadUChar();
}

void ReadMessage(MsgHandler::Reader& r, Fields& f) {
  f.v[0] = r.ReadUChar();
  f.v[1] = r.ReadShort();
  f.v[2] = r.ReadUShort();
  f.v[3] = r.ReadInt();
  f.v[4] = r.ReadUInt();
  f.v[5] = r.ReadLL();
  f.v[6] = r.ReadFloat();
  f.v[7] = r.ReadDouble();
  f.text[0] = r.ReadStrN(r.ReadInt()).size();
  f.v[8] = r.ReadInt();
  f.v[9] = r.ReadUShort();
  f.v[10] = r.ReadChar();
  f.v[11] = r.ReadLL();
  f.v[12] = r.ReadFloat();
  f.text[1] = r.ReadStrN(8).size();
  f.v[13] = r.ReadUInt();
  f.v[14] = r.ReadShort();
  f.v[15] = r.ReadDouble();
  f.v[16] = r.ReadInt();
  f.v[17] = r.ReadUChar();
}

long long g_allocsPerMessage = -1;
long long g_cursorAllocsPerMessage = -1;

void BM_MemcpySameBytes(benchmark::State& state) {
  MsgHandler& h = *MsgHandler::getInstance();
  WriteMessage(h, 1);
  const std::vector<std::uint8_t> message(h.SendBuffer(), h.SendBuffer() + h.WritePosition());
  std::vector<std::uint8_t> sendBuffer(MsgHandler::MAX_MSG_LENGTH), out(message.size());
  for (auto _ : state) {
    std::memcpy(sendBuffer.data(), message.data(), message.size());
    benchmark::ClobberMemory();
    std::memcpy(out.data(), sendBuffer.data(), message.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["units"] = 1;
}

void BM_MsgHandlerWriteRead(benchmark::State& state) {
  MsgHandler& h = *MsgHandler::getInstance();
  WriteMessage(h, 1);
  auto reader = std::make_shared<Game::ByteReader>(
      std::vector<std::uint8_t>(h.SendBuffer(), h.SendBuffer() + h.WritePosition()));
  h.SetRecvMsg(0x0102, reader);
  long long allocations = 0, messages = 0;
  int i = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    WriteMessage(h, ++i);
    reader->Seek(0);
    Fields fields;
    ReadMessage(h, fields);
    benchmark::DoNotOptimize(fields);
    benchmark::ClobberMemory();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++messages;
  }
  g_allocsPerMessage = messages ? allocations / messages : -1;
  state.counters["units"] = 1;
  state.counters["allocs_per_msg"] = static_cast<double>(g_allocsPerMessage);
}

void BM_MsgCursorWriteRead(benchmark::State& state) {
  MsgHandler& h = *MsgHandler::getInstance();
  WriteMessage(h, 1);
  auto reader = std::make_shared<Game::ByteReader>(
      std::vector<std::uint8_t>(h.SendBuffer(), h.SendBuffer() + h.WritePosition()));
  h.SetRecvMsg(0x0102, reader);
  long long allocations = 0, messages = 0;
  int i = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    h.SetSendMsgType(0x0102);
    h.WriteBegin();
    {
      MsgHandler::Writer w(h);
      WriteMessage(w, ++i);
      w.End();
    }
    reader->Seek(0);
    Fields fields;
    {
      MsgHandler::Reader r(h);
      ReadMessage(r, fields);
      r.End();
    }
    benchmark::DoNotOptimize(fields);
    benchmark::ClobberMemory();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++messages;
  }
  g_cursorAllocsPerMessage = messages ? allocations / messages : -1;
  state.counters["units"] = 1;
  state.counters["allocs_per_msg"] = static_cast<double>(g_cursorAllocsPerMessage);
}

BENCHMARK(BM_MemcpySameBytes);
BENCHMARK(BM_MsgCursorWriteRead);
BENCHMARK(BM_MsgHandlerWriteRead);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"MsgHandler 20-field write+read through the cursors vs memcpy (goal within 1.5x)",
        "BM_MemcpySameBytes", "BM_MsgCursorWriteRead", "ns",
        [] { return "allocations per message " + std::to_string(g_cursorAllocsPerMessage); }},
       {"MsgHandler 20-field write+read, one call per field, vs memcpy", "BM_MemcpySameBytes",
        "BM_MsgHandlerWriteRead", "ns",
        [] { return "allocations per message " + std::to_string(g_allocsPerMessage); }}});
}
