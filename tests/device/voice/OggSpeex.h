#pragma once
// Ogg Speex files for checking record packets against the Speex command-line tools: a
// writer that puts each packet in a page of its own after the Speex header and a comment
// packet, and a reader that gives back a file's packets after those two.

#include <ogg/ogg.h>
#include <speex/speex.h>
#include <speex/speex_header.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VoiceTest {

inline void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// `packets` are Speex packets of `framesPerPacket` narrow-band frames each.
inline std::vector<uint8_t> OggSpeexFile(const std::vector<std::vector<uint8_t>>& packets,
                                         int framesPerPacket) {
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5eed);
  std::vector<uint8_t> out;
  ogg_page page;

  SpeexHeader header;
  speex_init_header(&header, 8000, 1, speex_lib_get_mode(SPEEX_MODEID_NB));
  header.frames_per_packet = framesPerPacket;
  int headerBytes = 0;
  char* headerPacket = speex_header_to_packet(&header, &headerBytes);
  ogg_packet op{};
  op.packet = reinterpret_cast<unsigned char*>(headerPacket);
  op.bytes = headerBytes;
  op.b_o_s = 1;
  op.packetno = 0;
  ogg_stream_packetin(&os, &op);
  speex_header_free(headerPacket);
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

  // The comment packet: vendor length and text, then no comments.
  const std::string vendor = "voice-test";
  std::vector<unsigned char> comment(8 + vendor.size(), 0);
  comment[0] = static_cast<unsigned char>(vendor.size());
  std::memcpy(comment.data() + 4, vendor.data(), vendor.size());
  op = ogg_packet{};
  op.packet = comment.data();
  op.bytes = static_cast<long>(comment.size());
  op.packetno = 1;
  ogg_stream_packetin(&os, &op);
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

  ogg_int64_t granule = 0;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    granule += ogg_int64_t{160} * framesPerPacket;
    std::vector<unsigned char> data(packets[i].begin(), packets[i].end());
    op = ogg_packet{};
    op.packet = data.data();
    op.bytes = static_cast<long>(data.size());
    op.granulepos = granule;
    op.packetno = static_cast<ogg_int64_t>(i + 2);
    op.e_o_s = i + 1 == packets.size() ? 1 : 0;
    ogg_stream_packetin(&os, &op);
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);
  }
  ogg_stream_clear(&os);
  return out;
}

// The audio packets of an Ogg Speex file (the header and comment packets left out).
inline std::vector<std::vector<uint8_t>> OggSpeexPackets(const std::vector<uint8_t>& file) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::memcpy(buffer, file.data(), file.size());
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  ogg_stream_state os;
  bool started = false;
  std::vector<std::vector<uint8_t>> packets;
  int index = 0;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) {
      ogg_stream_init(&os, ogg_page_serialno(&page));
      started = true;
    }
    ogg_stream_pagein(&os, &page);
    ogg_packet op;
    while (ogg_stream_packetout(&os, &op) == 1) {
      if (index++ >= 2) packets.emplace_back(op.packet, op.packet + op.bytes);
    }
  }
  if (started) ogg_stream_clear(&os);
  ogg_sync_clear(&sync);
  return packets;
}

// Runs a command line; true when it exited 0.
inline bool RunTool(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace VoiceTest
