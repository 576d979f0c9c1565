#pragma once
// Component classes by the names a stored window description gives them ("TLabel"), so that
// the reader can create each component from its class name.
//
// The program's own classes are registered by the controls (StandardComponents); a test that
// loads a description with classes of its own makes a registry of its own.

#include "components/stored/persistent.h"
#include "core/errors.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace race {

// A component as the reader holds it: one object seen as a widget and as a stored-property
// receiver.
struct StoredComponent {
  QWidget* widget = nullptr;
  TPersistent* persistent = nullptr;
};

class ComponentRegistry {
 public:
  template <class T>
  void Register(const QString& class_name) {
    static_assert(std::is_base_of_v<QWidget, T> && std::is_base_of_v<TPersistent, T>,
                  "a component is a widget that takes stored properties");
    factories_.insert(class_name, [](QWidget* parent) {
      T* component = new T(parent);
      return StoredComponent{component, component};
    });
  }

  // A new component of the class `class_name`, owned by `parent`. Throws Exception "Class
  // TFoo not found" for a name that was never registered.
  StoredComponent Create(const QString& class_name, QWidget* parent) const;

 private:
  QHash<QString, std::function<StoredComponent(QWidget*)>> factories_;
};

}  // namespace race
