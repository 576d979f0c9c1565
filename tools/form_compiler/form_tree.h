#pragma once
// A window description as read from its text, before it is written out: each object with its
// properties in the order the text gives them, and its children.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace race {

struct FormString {
  std::string text;  // UTF-8
};

struct FormIdentifier {
  std::string name;
};

struct FormBytes {
  std::string bytes;
};

struct FormIdentifierSet {
  std::vector<std::string> names;
};

struct FormIntegerList {
  std::vector<std::int64_t> values;
};

// ClassName('file'): the file beside the description, read whole.
struct FormGraphic {
  std::string class_name;
  std::string file_name;
  std::string contents;
};

using FormValue = std::variant<std::int64_t, bool, FormString, FormIdentifier, FormBytes,
                               FormIdentifierSet, FormIntegerList, FormGraphic>;

struct FormObject {
  std::string name;
  std::string class_name;
  std::vector<std::pair<std::string, FormValue>> properties;
  std::vector<FormObject> children;
};

}  // namespace race
