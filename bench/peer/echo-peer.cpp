// The floor for the pass-to-screen benchmark: a program that does the same input and output
// as the race program and nothing else. It reads the interface device and writes what it
// read to its terminal at once.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DEVICE\n", argv[0]);
    return 2;
  }
  int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return 1;
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  termios tty{};
  if (tcgetattr(STDIN_FILENO, &tty) == 0) {
    cfmakeraw(&tty);
    tcsetattr(STDIN_FILENO, TCSANOW, &tty);
  }
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, -1) < 0) return 1;
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0 && write(STDOUT_FILENO, buffer, static_cast<size_t>(n)) < 0) return 1;
  }
}
