#include "components/stored/resource_lookup.h"

#include <QFile>

// The resource list lives in an object library inside a static one; naming its initialiser here
// keeps the linker from dropping it from executables.
static void InitEmbeddedResources() {
  Q_INIT_RESOURCE(race_resources);
}

namespace race {
namespace {

class EmbeddedResourceLookup : public ResourceLookup {
 public:
  EmbeddedResourceLookup() { InitEmbeddedResources(); }

  std::optional<QByteArray> Find(const QString& name) const override {
    QFile file(QStringLiteral(":/") + name);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !file.open(QIODevice::ReadOnly)) {
      return std::nullopt;
    }
    return file.readAll();
  }
};

}  // namespace

const ResourceLookup& EmbeddedResources() {
  static const EmbeddedResourceLookup lookup;
  return lookup;
}

}  // namespace race
