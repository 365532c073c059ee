// Ends with status 1 when the system believes a screen saver runs, 0 when not, 2 when it cannot
// tell. A process keeps the first answer it reads, so tests ask a fresh one each time.
#include <windows.h>

int main() {
  BOOL running = FALSE;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0)) return 2;
  return running ? 1 : 0;
}
