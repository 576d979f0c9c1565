#pragma once
// What the shell asks of the operating system: the executable's own path and the show
// command the launching program asked for. Tests give any answer.

#include <string>

namespace race {

// How the launcher asked the first window to appear. Linux launchers ask nothing, so the
// real answer is always kDefault; the other paths run when a test asks for them.
enum class StartupShow {
  kDefault,
  kNormal,
  kMaximized,
  kMinimizedNoActivate,  // only the task-bar entry, the window not activated
};

class SystemQuery {
 public:
  virtual ~SystemQuery() = default;
  // The executable's full path, "/" between folders, UTF-8; empty when the system cannot say.
  virtual std::string ExecutablePath() const = 0;
  virtual StartupShow StartupShowCommand() const = 0;
};

// The running Linux process: the path from /proc/self/exe.
class LinuxSystem final : public SystemQuery {
 public:
  std::string ExecutablePath() const override;
  StartupShow StartupShowCommand() const override { return StartupShow::kDefault; }
};

}  // namespace race
