#pragma once
// The text of the "Application Error" box for the error being handled, which is not one of
// the program's own Exception classes: the class of the thrown object as its source spells it
// (the program's own classes without their namespace), the executable's file name, the offset
// of a code address in the module that holds it, and the error's message where it has one.

#include <exception>
#include <string>

namespace race {

// `code` is an address inside the program, where the error was reported.
std::string ApplicationErrorTextOf(std::exception_ptr error, const std::string& executable_path,
                                   const void* code);

}  // namespace race
