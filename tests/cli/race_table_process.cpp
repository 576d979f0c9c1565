/*
 * Starts race-table as a child with posix_spawn and gathers what it leaves: an argv built by
 * ArgumentVector, an environment holding only LC_ALL, standard input from given bytes, a file or
 * /dev/null, and standard output into a pipe or a named file. RunRaceTable closes its own copies
 * of the child's write ends before ReadBoth drains both pipes, and only after that calls waitpid.
 * The child therefore never blocks on a full pipe while the test waits for it. InLocale and
 * WithInput each return a RunOptions with one field set.
 */
#include "tests/cli/race_table_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace race {
namespace {

// Standard input as a file of its own, so that the whole of it is there at once.
int InputFile(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) throw std::runtime_error("no temporary file");
  // The duplicate keeps the temporary file open after fclose releases the stream's own descriptor.
  const int fd = dup(fileno(file));
  std::fclose(file);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write the input");
  // The child inherits this descriptor's offset through dup2, so it must start at the first byte.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Both outputs at once: either may be long, and a full pipe would stop the program.
void ReadBoth(int out_fd, int err_fd, Outcome& outcome) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* texts[2] = {&outcome.out, &outcome.err};
  char buffer[65536];
  // With an output file, out_pipe stays {-1, -1} and only the error pipe is waited on.
  int open_count = out_fd >= 0 ? 2 : 1;
  if (out_fd < 0) fds[0].fd = -1;
  while (open_count > 0) {
    // Zero means 60 seconds with nothing readable.
    if (poll(fds, 2, 60'000) <= 0) throw std::runtime_error("race-table hangs");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(count));
      } else {
        // A read of 0 means every write end is closed. The descriptor then gets -1, which poll
        // ignores.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

RunOptions InLocale(std::string locale) {
  RunOptions options;
  options.locale = std::move(locale);
  return options;
}

RunOptions WithInput(std::string input) {
  RunOptions options;
  options.input = std::move(input);
  return options;
}

ArgumentVector::ArgumentVector(const std::vector<std::string>& arguments) {
  words_.push_back(RACE_TABLE_PATH);
  words_.insert(words_.end(), arguments.begin(), arguments.end());
  for (std::string& word : words_)
    pointers_.push_back(word.data());
  // The pointers are taken only once words_ is complete, because a later insertion could move the
  // strings and their characters. The argv ends with a null pointer.
  pointers_.push_back(nullptr);
}

Outcome RunRaceTable(const std::vector<std::string>& arguments, const RunOptions& options) {
  ArgumentVector argv(arguments);
  std::string locale_setting = "LC_ALL=" + options.locale;
  char* env[] = {locale_setting.data(), nullptr};

  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  if ((!options.output_path && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) return {};
  const int input = options.input        ? InputFile(*options.input)
                    : options.input_path ? open(options.input_path->c_str(), O_RDONLY)
                                         : open("/dev/null", O_RDONLY);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (options.output_path) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output_path->c_str(),
                                     O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  }
  if (options.errors_into_output) {
    // File actions run in order, so standard error follows whatever standard output became. The
    // error pipe then gets no writer and err stays empty.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  }
  for (const int fd : {input, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
    if (fd >= 0) posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv.Data()[0], &actions, nullptr, argv.Data(), env);
  posix_spawn_file_actions_destroy(&actions);
  // Without these closes, the pipes would never reach end of file and ReadBoth would throw.
  close(input);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  close(err_pipe[1]);
  Outcome outcome;
  ReadBoth(out_pipe[0], err_pipe[0], outcome);
  int wait_status = 0;
  if (spawned == 0 && waitpid(pid, &wait_status, 0) == pid) {
    if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) outcome.signal = WTERMSIG(wait_status);
  }
  return outcome;
}

}  // namespace race
