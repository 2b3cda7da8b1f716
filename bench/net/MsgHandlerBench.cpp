// Writing and reading one 20-field message (mixed widths, two texts) through the codec,
// against copying the same bytes in and out with memcpy: once through the cursors a C++
// handler uses (runs of fixed-size fields, read into the message's typed members), once
// through the per-field calls the scripts' calls go through (read into doubles, as
// the scripts get them). Also counts allocations per message, which must not grow with
// the number of fields.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "shell/net/MsgHandler.h"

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

// The same message through the cursors, a run of fixed-size fields at a time.
void WriteMessage(MsgHandler::Writer& w, int i) {
  w.WriteFields<std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, float,
                double>(static_cast<std::uint8_t>(i), -2, 65535, i, 4000000000u, -1234567890123LL, 1.5f,
                        2.25);
  w.WriteStr("player-name");
  w.WriteFields<std::int32_t, std::uint16_t, std::uint8_t, std::int64_t, float>(7, 3, 1, i, 0.25f);
  w.WriteStrN("hp", 8);
  w.WriteFields<std::uint32_t, std::int16_t, double, std::int32_t, std::uint8_t>(42, 5, 9.5, -1, 0);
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

// A C++ handler reads into its message's typed members, texts into fixed arrays.
struct Message {
  std::uint8_t u8a, u8b, u8c;
  std::int16_t i16a, i16b;
  std::uint16_t u16a, u16b;
  std::int32_t i32a, i32b, i32c;
  std::uint32_t u32a, u32b;
  std::int64_t i64a, i64b;
  float f32a, f32b;
  double f64a, f64b;
  char name[16];
  char tag[8];
};

// The text's bytes into `to` (cut to its size), as the baseline copies every byte out.
template <std::size_t N>
void CopyText(std::string_view text, char (&to)[N]) {
  std::memcpy(to, text.data(), text.size() < N ? text.size() : N);
}

void ReadMessage(MsgHandler::Reader& r, Message& m) {
  std::tie(m.u8a, m.i16a, m.u16a, m.i32a, m.u32a, m.i64a, m.f32a, m.f64a) =
      r.ReadFields<std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                   float, double>();
  CopyText(r.ReadStrNView(r.ReadInt()), m.name);
  std::tie(m.i32b, m.u16b, m.u8b, m.i64b, m.f32b) =
      r.ReadFields<std::int32_t, std::uint16_t, std::uint8_t, std::int64_t, float>();
  CopyText(r.ReadStrNView(8), m.tag);
  std::tie(m.u32b, m.i16b, m.f64b, m.i32c, m.u8c) =
      r.ReadFields<std::uint32_t, std::int16_t, double, std::int32_t, std::uint8_t>();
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
    const long long before = Bench::HeapAllocations();
    WriteMessage(h, ++i);
    reader->Seek(0);
    Fields fields;
    ReadMessage(h, fields);
    benchmark::DoNotOptimize(fields);
    benchmark::ClobberMemory();
    allocations += Bench::HeapAllocations() - before;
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
    const long long before = Bench::HeapAllocations();
    h.SetSendMsgType(0x0102);
    h.WriteBegin();
    {
      MsgHandler::Writer w(h);
      WriteMessage(w, ++i);
      w.End();
    }
    reader->Seek(0);
    Message message;
    {
      MsgHandler::Reader r(h);
      ReadMessage(r, message);
      r.End();
    }
    benchmark::DoNotOptimize(message);
    benchmark::ClobberMemory();
    allocations += Bench::HeapAllocations() - before;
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
