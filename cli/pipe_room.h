#pragma once
// A pipe's room raised to a megabyte, where it has less. Many threads write their rows at
// gigabytes a second, and a pipe of 64 KiB (Linux's default) makes writer and reader take
// turns every 64 KiB: a megabyte halves the cost of the pipe. The bytes and their order are
// the same either way. A descriptor that is no pipe, or a pipe that may not grow (the user's
// quota of pipe memory), is left as it is.

namespace race {

void RaisePipeRoom(int fd);

}  // namespace race
