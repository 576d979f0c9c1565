#pragma once
// race-table run as a script runs it: its arguments, standard input, locale and output
// target, then its exit status and both of its outputs.

#include <optional>
#include <string>
#include <vector>

namespace race {

struct Outcome {
  int status = -1;  // the exit status; -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;  // empty when it went into `out`
};

struct RunOptions {
  std::string locale = "C";                // LC_ALL
  std::optional<std::string> input;        // the bytes of standard input; without it, /dev/null
  std::optional<std::string> input_path;   // or the file opened as standard input
  std::optional<std::string> output_path;  // standard output opened here instead of a pipe
  bool errors_into_output = false;         // standard error into standard output's pipe
};

RunOptions InLocale(std::string locale);
RunOptions WithInput(std::string input);

Outcome RunRaceTable(const std::vector<std::string>& arguments, const RunOptions& options = {});

// The argv of race-table with `arguments`, for tests that start it themselves.
class ArgumentVector {
 public:
  explicit ArgumentVector(const std::vector<std::string>& arguments);
  char** Data() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace race
