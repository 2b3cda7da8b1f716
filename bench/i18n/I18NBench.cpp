// Translation over a 50,000-entry catalogue.
//  - Load: I18N::AddMO of the catalogue file (read, check, build the map) against only
//    reading the file's bytes.
//  - GetString: a lookup that returns the translated text, against the same through a
//    plain std::unordered_map<std::string, std::string> (find and copy out); the goal
//    is within 1.5x.
// Prints one line per comparison: baseline, figure, ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/BenchReport.h"
#include "framework/i18n/I18N.h"

namespace {

// Builds a 50,000-entry MO catalogue in memory, writes it once to the temporary directory and
// times loading it and looking texts up in it. Key and Translation generate the strings for the
// catalogue, the baseline map and the lookups alike, so every lookup key exists on both sides. The
// file is created on the first CataloguePath call and removed by main after the report.
constexpr int kEntries = 50000;

std::string Key(int i) { return "Quest dialogue line number " + std::to_string(i); }
std::string Translation(int i) { return "Ligne de dialogue de quete numero " + std::to_string(i); }

// Writes the low byte first whatever the host's byte order: 28 becomes 1C 00 00 00. The four bytes
// must already exist, since b is not grown.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

// A little-endian catalogue without hash table, keys sorted as msgfmt sorts them.
std::vector<std::uint8_t> MakeCatalogue() {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(kEntries + 1);
  // The entry with the empty key carries the catalogue's metadata. It sorts first and brings the
  // count to 50,001.
  entries.emplace_back(
      "", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n");
  for (int i = 0; i < kEntries; ++i) entries.emplace_back(Key(i), Translation(i));
  // Byte order, not numeric order: "number 10" comes before "number 2". Sorted originals are what
  // permits binary search in an MO file.
  std::sort(entries.begin(), entries.end());
  const auto n = static_cast<std::uint32_t>(entries.size());
  // The header takes 28 bytes and each table 8 bytes per entry. With 50,001 entries the
  // translations table starts at 400,036 and the strings at 800,044.
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  // The zero fill also supplies the header fields not written below: revision 0 and no hash table.
  std::vector<std::uint8_t> b(translations + 8 * n, 0);
  Put32(b, 0, 0x950412deU);
  Put32(b, 8, n);
  Put32(b, 12, originals);
  Put32(b, 16, translations);
  // The offset is the current end of b, so it must be recorded before the string is appended. The
  // length leaves out the closing zero byte.
  auto add = [&](std::uint32_t table, std::uint32_t i, const std::string& s) {
    Put32(b, table + 8 * i, static_cast<std::uint32_t>(s.size()));
    Put32(b, table + 8 * i + 4, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  };
  for (std::uint32_t i = 0; i < n; ++i) add(originals, i, entries[i].first);
  for (std::uint32_t i = 0; i < n; ++i) add(translations, i, entries[i].second);
  return b;
}

const std::string& CataloguePath() {
  static const std::string path = [] {
    const auto p = std::filesystem::temp_directory_path() / "velmora-bench-i18n.mo";
    const auto bytes = MakeCatalogue();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }();
  return path;
}

void BM_ReadBytes(benchmark::State& state) {
  for (auto _ : state) {
    // Opening at the end makes tellg return the file size; seekg then goes back to the start for
    // the read.
    std::ifstream in(CataloguePath(), std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["units"] = 1;
}

void BM_AddMO(benchmark::State& state) {
  for (auto _ : state) Velmora::I18N::AddMO(CataloguePath());
  state.counters["units"] = 1;
}

// The fixed seed gives both lookup benchmarks the same keys in the same order. Their number, 4096,
// is a power of two, so i & 4095 wraps from 4095 to 0 without a division.
std::vector<std::string> LookupKeys() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, kEntries - 1);
  std::vector<std::string> keys(4096);
  for (auto& k : keys) k = Key(pick(rng));
  return keys;
}

void BM_MapLookup(benchmark::State& state) {
  std::unordered_map<std::string, std::string> map;
  map.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) map.emplace(Key(i), Translation(i));
  const auto keys = LookupKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[i++ & 4095];
    auto it = map.find(key);
    // Copies the text out because GetString's result is also held as a string of its own.
    std::string text = it != map.end() ? it->second : key;
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["units"] = 1;
}

void BM_GetString(benchmark::State& state) {
  // Loaded before the loop, so only lookups are timed.
  Velmora::I18N::AddMO(CataloguePath());
  const auto keys = LookupKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = Velmora::I18N::GetString(keys[i++ & 4095]);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["units"] = 1;
}

BENCHMARK(BM_ReadBytes)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddMO)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLookup)->Repetitions(5);
BENCHMARK(BM_GetString)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  const int rc = velmora_bench::RunAndReport(
      argc, argv,
      {{"I18N load, 50,000 entries (AddMO vs reading the bytes)", "BM_ReadBytes", "BM_AddMO", "ns", nullptr},
       {"I18N GetString, 50,000 entries (vs std::unordered_map)", "BM_MapLookup", "BM_GetString", "ns",
        nullptr}});
  // The exit code is kept so that the file can be removed after the runs. If no benchmark asked
  // for the path, this call creates the file and then deletes it.
  std::remove(CataloguePath().c_str());
  return rc;
}
