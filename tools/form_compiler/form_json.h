#pragma once
// The window description as JSON, for the web page's generator and its tests, which read the
// description through it rather than its text:
//
//   object    = {"name": "Form1", "class_name": "TForm1", "properties": {...}, "children": [...]}
//   integer   -11                   string, identifier   "Результат", "bkOK"
//   True      true                  set                  ["akLeft", "akTop"]
//   integers  [69, 109, 114]        bytes                {"bytes": "0aff"}
//   graphic   {"class_name": "TJPEGImage", "file": "problem.jpg"}
//
// The properties keep the text's order.

#include "tools/form_compiler/form_tree.h"

#include <string>

namespace race {

std::string FormJson(const FormObject& root);

}  // namespace race
