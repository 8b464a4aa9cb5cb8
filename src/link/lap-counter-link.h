// The protocol of the lap-counter interface: host commands, the reply parser that runs one
// byte per call, the time-stamp decoder and the search for the interface on COM1 and COM2.
// The link's state lives in core::Race (ComPort, LinkUp, the reply buffers, the stamps, the
// lane power marks, the C and X inputs).
#pragma once

#include <cstdint>
#include <string_view>

namespace lnk {

constexpr int kReplyMax = 15;  // longer replies are cut to their first 15 characters

void SendReset(int port);     // "RESET;", and the lane power marks are cleared
void RequestInfo(int port);   // "GI;"
void RequestClock(int port);  // "H1;"
// Lane 0 on: "B01;" and every lane marked on. Lane 0 off: "Bn0;" for each lane marked on.
// Lane 1-8: its command only when the mark differs from the wanted state.
void SwitchLanePower(int port, int lane, bool on);
void SetStartLight(int port, int light, bool on);  // "An1;" / "An0;", light 0-5

// One byte from the interface's port; 0 when none is there.
char ReadLinkChar();
// One parser step: takes at most one byte and decodes a reply when its ";" arrives.
// True when it took a byte (a loop that took none may idle).
bool PollReply(bool accept_laps);

// Hexadecimal digits from position 1 up to the last character but one, which is skipped
// (the ";"); other characters count 0. The sum is kept to 32 bits.
uint32_t HexValue(std::string_view text);
// Like HexValue, but false when the digits stand for more than 32 bits.
bool DecodeStamp(std::string_view text, uint32_t& value);

// Looks for the interface on COM1, then COM2, in a box; sets LinkUp and ComPort.
void FindInterface();

}  // namespace lnk
