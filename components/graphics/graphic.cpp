#include "components/graphics/graphic.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace race {
namespace {

// A handful of classes at most, registered at start-up and looked up once per stored picture.
std::vector<TGraphicClass>& PictureClasses() {
  static std::vector<TGraphicClass> classes;
  return classes;
}

auto Named(const QString& class_name) {
  return [&class_name](const TGraphicClass& c) { return c.class_name == class_name; };
}

}  // namespace

void RegisterPictureClass(TGraphicClass graphic_class) {
  UnregisterPictureClass(graphic_class.class_name);
  PictureClasses().push_back(std::move(graphic_class));
}

void UnregisterPictureClass(const QString& class_name) {
  std::erase_if(PictureClasses(), Named(class_name));
}

const TGraphicClass* FindPictureClass(const QString& class_name) {
  const auto& classes = PictureClasses();
  const auto found = std::find_if(classes.begin(), classes.end(), Named(class_name));
  return found == classes.end() ? nullptr : &*found;
}

}  // namespace race
