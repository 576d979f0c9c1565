/*
 * Parses race-table's arguments into a CommandLine in one Reader pass. Plain words and "-" become
 * texts, "--" ends the options, and each option is parsed under Guarded, which keeps only the
 * first UsageError. The kept fault is thrown only when no --help or --version was seen. An empty
 * list of texts becomes "-". Each value option records that it was given, so a second one is a
 * fault.
 */
#include "cli/command_line.h"

#include <string>
#include <string_view>

#include "cli/decimal_mark_fault_text.h"
#include "cli/usage_error.h"
#include "cli/utf8_repair.h"

namespace race {
namespace {

std::string Quoted(std::string_view text) {
  return "'" + RepairedUtf8(text) + "'";
}

OutputFormat FormatNamed(std::string_view name) {
  if (name == "tsv") return OutputFormat::kTsv;
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("--format: " + Quoted(name) + " is not a format; give tsv, csv or json");
}

unsigned JobsGiven(std::string_view count) {
  unsigned jobs = 0;
  for (const char c : count) {
    // Checking jobs against kMostJobs before each multiply keeps the count from overflowing. For
    // "99999", jobs is 9999 when the fifth digit comes, so it is reset to 0 and the call throws.
    // "", "0" and "4x" also end at 0.
    if (c < '0' || c > '9' || jobs > kMostJobs) {
      jobs = 0;
      break;
    }
    jobs = jobs * 10 + static_cast<unsigned>(c - '0');
  }
  if (jobs == 0 || jobs > kMostJobs)
    throw UsageError("--jobs: " + Quoted(count) + " is not a number of threads; give 1 to " +
                     std::to_string(kMostJobs));
  return jobs;
}

char MarkGiven(std::string_view mark) {
  if (const std::optional<std::string> fault = DecimalMarkFault(mark))
    throw UsageError("--decimal-mark: " + *fault);
  return mark.front();
}

// Reads the arguments in order; a fault is kept, not thrown, so that a later --help or
// --version still counts.
class Reader {
 public:
  explicit Reader(std::span<const char* const> arguments) : arguments_(arguments) {}

  CommandLine Read() {
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string_view argument = arguments_[next_++];
      // A lone "-" stands for standard input and so is a text. After "--", every argument is a
      // text, even "--help".
      if (options_ended_ || argument == "-" || !argument.starts_with('-')) {
        line_.texts.emplace_back(argument);
      } else if (argument == "--") {
        options_ended_ = true;
      } else {
        Guarded([&] { Option(argument); });
      }
    }
    // With "--jobs x --help", the fault is kept but the request is kHelp, so nothing is thrown.
    if (line_.request == CommandLine::Request::kTable && fault_) throw UsageError(*fault_);
    // No TEXT at all reads standard input.
    if (line_.texts.empty()) line_.texts.emplace_back("-");
    return std::move(line_);
  }

 private:
  template <typename Step>
  void Guarded(Step step) {
    try {
      step();
    } catch (const UsageError& error) {
      // A later fault never replaces the first, which is the one reported.
      if (!fault_) fault_ = error.Message();
    }
  }

  void Option(std::string_view argument) {
    // "--format=csv" gives name "--format" and joined "csv". "--help=x" has a joined value, so it
    // falls through to the unknown-option fault.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    std::optional<std::string_view> joined;
    if (equals != std::string_view::npos) joined = argument.substr(equals + 1);
    if ((name == "--help" || name == "--version") && !joined) {
      // Only the first of --help and --version sets the request.
      if (line_.request == CommandLine::Request::kTable)
        line_.request =
            name == "--help" ? CommandLine::Request::kHelp : CommandLine::Request::kVersion;
    } else if (name == "--format") {
      // The value is taken before the duplicate check. A second "--format csv" thus consumes "csv"
      // instead of leaving it to be read as a text.
      const std::string_view value = Value(name, joined);
      if (format_given_) throw UsageError("--format given twice");
      format_given_ = true;
      line_.format = FormatNamed(value);
    } else if (name == "--decimal-mark") {
      const std::string_view value = Value(name, joined);
      if (mark_given_) throw UsageError("--decimal-mark given twice");
      mark_given_ = true;
      line_.decimal_mark = MarkGiven(value);
    } else if (name == "--jobs") {
      const std::string_view value = Value(name, joined);
      if (jobs_given_) throw UsageError("--jobs given twice");
      jobs_given_ = true;
      line_.jobs = JobsGiven(value);
    } else if (argument.starts_with("--")) {
      throw UsageError("unknown option " + Quoted(argument));
    } else {
      // A single-dash argument such as "-2,5" lands here, hence the hint about "--".
      throw UsageError("unknown option " + Quoted(argument) +
                       " (a TEXT that begins with \"-\" follows \"--\")");
    }
  }

  // The option's value: joined by "=", or the next argument, which is taken even when it
  // begins with "-", as a mark "-" must be reported as a sign rather than as an option.
  std::string_view Value(std::string_view name, std::optional<std::string_view> joined) {
    if (joined) return *joined;
    if (next_ == arguments_.size()) throw UsageError(std::string(name) + " needs a value after it");
    return arguments_[next_++];
  }

  std::span<const char* const> arguments_;
  std::size_t next_ = 0;
  bool options_ended_ = false;
  bool format_given_ = false;
  bool mark_given_ = false;
  bool jobs_given_ = false;
  std::optional<std::string> fault_;
  CommandLine line_;
};

}  // namespace

bool CommandLine::SingleTable() const {
  // A lone "-" reads standard input, so it does not count as the single table.
  return format == OutputFormat::kTsv && texts.size() == 1 && texts.front() != "-";
}

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  return Reader(arguments).Read();
}

}  // namespace race
