// Host commands and the reply parser.
#include "link/lap-counter-link.h"

#include <string>

#include "core/globals.h"
#include "core/race-state.h"
#include "link/serial-port.h"

namespace lnk {

namespace {

void Send(int port, std::string_view message) {
  for (char c : message) WriteByte(port, c);
}

// The character at position pos (from 1), or 0 beyond the end.
char At(const std::string& text, size_t pos) {
  return pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
}

// "0" and "1" set a state; any other character leaves it.
void TakeState(char c, bool& state) {
  if (c == '0') state = false;
  if (c == '1') state = true;
}

// A lane count digit; anything the lane arrays cannot hold leaves the count.
void TakeLaneCount(char c, int16_t& count) {
  if (c >= '0' && c <= '0' + core::kMaxLanes) count = static_cast<int16_t>(c - '0');
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The stamp of an "S" or "H" reply: the reply with its letter and second character
// replaced by "0". A stamp too large for 32 bits cannot come from a sound interface, nor a
// reply without a digit or with another character among them (one damaged on the line): it
// is dropped, never taken for a clock of 0.
bool ReplyStamp(const std::string& reply, uint32_t& value) {
  if (reply.size() < 4 || reply.back() != ';') return false;
  for (size_t i = 2; i + 1 < reply.size(); ++i)
    if (!IsHexDigit(reply[i])) return false;
  std::string& copy = core::Race.DecodingCopy;
  copy = reply;
  for (size_t i = 0; i < 2 && i < copy.size(); ++i) copy[i] = '0';
  return DecodeStamp(copy, value);
}

void DecodePass(const std::string& reply) {
  int lane = At(reply, 2) - '0';
  if (lane < 1 || lane > core::kMaxLanes) return;
  uint32_t stamp;
  if (!ReplyStamp(reply, stamp)) return;
  core::Race.PreviousStamp[lane] = core::Race.Stamp[lane];
  core::Race.Stamp[lane] = stamp;
  core::Race.PassPending[lane] = true;
}

void DecodeClock(const std::string& reply) {
  uint32_t stamp;
  if (!ReplyStamp(reply, stamp)) return;
  core::Race.PreviousStamp[0] = core::Race.Stamp[0];
  core::Race.Stamp[0] = stamp;
  core::Race.ClockReply = true;
  ++core::Race.ClockReplies;
}

void DecodeClubInfo(const std::string& reply) {
  TakeLaneCount(At(reply, 4), core::Race.ClubLaneCount);
  if (At(reply, 5) == ';') return;
  if (At(reply, 5) == 'C') TakeState(At(reply, 6), core::Race.CState);
  if (At(reply, 7) == 'X') TakeState(At(reply, 8), core::Race.XState);
}

void DecodeX(const std::string& reply) {
  TakeState(At(reply, 2), core::Race.XState);
  if (At(reply, 2) == '0' && core::Race.RaceLoopActive) {
    SwitchLanePower(core::Race.ComPort, 0, true);
  }
}

void Decode(const std::string& reply, bool accept_laps) {
  switch (At(reply, 1)) {
    case 'S':
      if (accept_laps && !core::Race.StopInForce) DecodePass(reply);
      break;
    case 'H':
      DecodeClock(reply);
      break;
    case 'I':
      TakeLaneCount(At(reply, 4), core::Race.InfoLaneCount);
      break;
    case 'B':
      DecodeClubInfo(reply);
      break;
    case 'C':
      TakeState(At(reply, 2), core::Race.CState);
      break;
    case 'X':
      DecodeX(reply);
      break;
  }
}

bool IsReplyLetter(char c) {
  return c == 'S' || c == 'H' || c == 'I' || c == 'B' || c == 'C' || c == 'X';
}

// Whitespace, CR, LF, control and binary bytes never belong to a reply.
bool CanBeInReply(char c) {
  return c > ' ' && c < 0x7F;
}

// A reply letter that cannot continue the reply being assembled starts a new one. Letters
// stand inside a reply only where its form has them: the hexadecimal digits of an "S" or
// "H" stamp, and the "C" and "X" fields of a "B" reply.
bool ContinuesReply(const std::string& reply, char c) {
  size_t pos = reply.size() + 1;  // the position c would take
  switch (reply[0]) {
    case 'S':
    case 'H':
      return pos >= 3 && IsHexDigit(c);
    case 'B':
      return (pos == 5 && c == 'C') || (pos == 7 && c == 'X');
  }
  return false;
}

// Where the reply being assembled stands after byte c; false when c is dropped. A reply starts
// at its letter, so a sound reply after any junk, line ends or binary bytes is decoded.
bool TakeReplyByte(std::string& buffer, char c) {
  if (!CanBeInReply(c)) {
    buffer.clear();
    return false;
  }
  if (IsReplyLetter(c) && !buffer.empty() && !ContinuesReply(buffer, c)) buffer.clear();
  if (buffer.empty() && !IsReplyLetter(c)) return false;
  if (buffer.size() < kReplyMax) buffer.push_back(c);
  return true;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

void SendReset(int port) {
  Send(port, "RESET;");
  for (int lane = 1; lane <= core::kMaxLanes; ++lane) core::Race.LanePowerMark[lane] = false;
}

void RequestInfo(int port) {
  Send(port, "GI;");
}

void RequestClock(int port) {
  Send(port, "H1;");
}

void SwitchLanePower(int port, int lane, bool on) {
  bool* mark = core::Race.LanePowerMark;
  if (lane == 0 && on) {
    Send(port, "B01;");
    for (int n = 1; n <= core::kMaxLanes; ++n) mark[n] = true;
    return;
  }
  if (lane == 0) {
    for (int n = 1; n <= core::kMaxLanes; ++n) SwitchLanePower(port, n, false);
    return;
  }
  if (lane < 1 || lane > core::kMaxLanes || mark[lane] == on) return;
  Send(port, std::string("B") + static_cast<char>('0' + lane) + (on ? "1;" : "0;"));
  mark[lane] = on;
}

void SetStartLight(int port, int light, bool on) {
  if (light < 0 || light > 5) return;
  Send(port, std::string("A") + static_cast<char>('0' + light) + (on ? "1;" : "0;"));
}

char ReadLinkChar() {
  char c = 0;
  // A NUL byte reads like an empty ring; skipping it keeps the bytes behind it coming.
  for (int nul = 0; nul < 256; ++nul) {
    if (!ReadByte(core::Race.ComPort, c)) break;
    if (c != 0) return c;
  }
  // A device that went away ends the link; the next race start searches again.
  if (core::Race.LinkUp && PortDeviceLost(core::Race.ComPort)) core::Race.LinkUp = false;
  return 0;
}

bool PollReply(bool accept_laps) {
  char c = ReadLinkChar();
  if (c == 0) return false;
  core::RaceState& race = core::Race;
  if (!TakeReplyByte(race.ReplyBuffer, c) || c != ';') return true;
  race.CompletedReply = race.ReplyBuffer;
  race.ReplyBuffer.clear();
  Decode(race.CompletedReply, accept_laps);
  race.PreviousReply = race.CompletedReply;
  race.CompletedReply.clear();
  return true;
}

uint32_t HexValue(std::string_view text) {
  uint32_t value;
  DecodeStamp(text, value);
  return value;
}

bool DecodeStamp(std::string_view text, uint32_t& value) {
  value = 0;
  if (text.size() < 2) return true;
  uint32_t weight = 1;
  bool fits = true;
  int place = 0;
  for (size_t i = text.size() - 1; i-- > 0; ++place) {
    int digit = DigitValue(text[i]);
    if (place >= 8) {
      fits = fits && digit == 0;
      continue;
    }
    value += static_cast<uint32_t>(digit) * weight;
    weight <<= 4;
  }
  return fits;
}

}  // namespace lnk
