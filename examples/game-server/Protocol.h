#pragma once
// The messages the example game server understands. Client frames are
//   int32 length (= body + 2), uint16 message id, body
// and the server answers with
//   int32 length (= body + 4), uint16 message id, uint16 0, body
// Fields are untagged and little-endian; a text is an int32 byte count and the bytes
// ("Str"), or a fixed width padded with zero bytes ("StrN(w)").
//
//   id      request body                    reply
//   0x0001  anything                        0x0001 with the same body (echo)
//   0x0101  Str name, UInt version          0x0102: UChar ok (1), UInt player id,
//                                           Str "welcome, <name>", StrN(16) "example-realm"
//   0x0201  UInt seq                        0x0202: UInt seq, LL server time (ms since epoch)
//   0x0301  UShort count (at most 1000)     count frames 0x0302: UShort index, UShort count,
//                                           all written in one write
//   0x0401  (none)                          0x0402 (empty), then the server closes
//   0x0501  (none)                          0x0502, one field of every width:
//                                           Char 0xFB, Short -2, UShort 65535, Int -100000,
//                                           UInt 4000000000, LL -1234567890123, UShort 7,
//                                           Float 1.5, Double 2.25, Str "stats",
//                                           StrN(8) "hp"
//   other                                   0xFFFF: UShort the unknown id
//
// A client frame whose length is below 2 or above the server's bound closes that session.
// Either way (a bye or a bad length) the frames before it are answered, nothing after it.

#include <cstdint>

namespace GameServer {

enum MsgId : std::uint16_t {
  kEcho = 0x0001,
  kLogin = 0x0101,
  kLoginReply = 0x0102,
  kHeartbeat = 0x0201,
  kHeartbeatReply = 0x0202,
  kBurst = 0x0301,
  kBurstItem = 0x0302,
  kBye = 0x0401,
  kByeReply = 0x0402,
  kStats = 0x0501,
  kStatsReply = 0x0502,
  kUnknownReply = 0xFFFF,
};

inline constexpr std::uint16_t kMaxBurst = 1000;
inline constexpr char kRealmName[] = "example-realm";

}  // namespace GameServer
