#include "components/shell/caught_error.h"

#include "components/shell/application_error_text.h"

#include <cxxabi.h>  // __cxa_current_exception_type, __cxa_demangle: the class of any thrown object
#include <dlfcn.h>   // dladdr: where the module holding a code address starts

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <typeinfo>

namespace race {
namespace {

// The class of the exception being handled; "EConvertError", but "std::runtime_error".
std::string CaughtClassName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 ? demangled : type->name();
  std::free(demangled);
  const std::string_view own = "race::";
  if (name.starts_with(own)) name.erase(0, own.size());
  return name;
}

// How far `code` lies from the start of the module that holds it; 0 when it cannot be told.
std::uint32_t ModuleOffset(const void* code) {
  Dl_info info{};
  if (dladdr(code, &info) == 0 || !info.dli_fbase) return 0;
  return static_cast<std::uint32_t>(static_cast<const char*>(code) -
                                    static_cast<const char*>(info.dli_fbase));
}

}  // namespace

std::string ApplicationErrorTextOf(std::exception_ptr error, const std::string& executable_path,
                                   const void* code) {
  std::string class_name;
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    class_name = CaughtClassName();
    message = e.what();
  } catch (...) {
    class_name = CaughtClassName();
  }
  const std::string module = std::filesystem::path(executable_path).filename().string();
  return ApplicationErrorText(class_name, module, ModuleOffset(code), message);
}

}  // namespace race
