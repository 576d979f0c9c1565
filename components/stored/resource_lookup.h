#pragma once
// The program's resources by name: the stored window descriptions (TFORM1), the icon
// (MAINICON), the button glyphs (BBOK, BBRETRY, BBCLOSE) and the text of the task that the
// problem-statement picture shows (TASKTEXT). An interface, so that a test can
// hand a window a lookup without TFORM1 and see its start-up fail.

#include <QByteArray>
#include <QString>

#include <optional>

namespace race {

class ResourceLookup {
 public:
  virtual ~ResourceLookup() = default;

  // The bytes of the resource `name` (case-sensitive), or nothing if there is none.
  virtual std::optional<QByteArray> Find(const QString& name) const = 0;
};

// The resources embedded in the executable (resources/CMakeLists.txt lists them).
const ResourceLookup& EmbeddedResources();

}  // namespace race
