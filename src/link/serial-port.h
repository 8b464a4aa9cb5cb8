// The serial port driver: line settings, a receive ring per port fed from the bound device,
// single-byte reads that never wait, single-byte writes, and the exit hook.
//
// The ring never overwrites a byte the program has not taken: the device is read only into
// free room, and what does not fit waits in the operating system's buffer. A ring of size
// bytes therefore holds at most size - 1 unread bytes.
#pragma once

#include <cstdint>
#include <string>

namespace lnk {

constexpr int kMaxPort = 4;  // COM1 to COM4; only COM1 and COM2 are supported

struct LineSettings {
  uint32_t baud = 9600;
  int parity = 0;  // line control parity field: 0 none, 1 odd, 3 even, 5 mark, 7 space
  int data_bits = 8;
  int stop_bits = 1;
};

// The UART's view of a line setting: the baud divisor and the line control value.
uint16_t BaudDivisor(uint32_t baud);
uint8_t LineControlValue(int parity, int data_bits, int stop_bits);

void SetLineParameters(int port, uint32_t baud, int parity, int data_bits, int stop_bits);
const LineSettings& PortLine(int port);

void OpenPort(int port, uint16_t size, uint8_t fifo_control);
bool ReadByte(int port, char& c);
void WriteByte(int port, char c);
void ClosePort(int port);
void DropDTR(int port);

bool PortOpen(int port);
// The port is open but its device failed to open or has gone since.
bool PortDeviceLost(int port);

// Binds COM1 and COM2 to the operating system's serial devices: the ones named, or for an
// empty name the first candidate device the other port does not use.
void BindSerialDevices(const std::string& com1, const std::string& com2);

// Drops DTR on and closes every open port: the program's shutdown does it, after the lanes
// were switched off.
void CloseAllPorts();

}  // namespace lnk
