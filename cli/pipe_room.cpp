#include "cli/pipe_room.h"

#include <fcntl.h>  // F_GETPIPE_SZ, F_SETPIPE_SZ (Linux)
#include <sys/stat.h>

namespace race {

void RaisePipeRoom(int fd) {
  // The most an unprivileged process may ask for, by default (/proc/sys/fs/pipe-max-size).
  constexpr int kRoom = 1 << 20;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
  const int room = fcntl(fd, F_GETPIPE_SZ);
  if (room >= 0 && room < kRoom) fcntl(fd, F_SETPIPE_SZ, kRoom);
}

}  // namespace race
