#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

#include "platform/unique_handle.h"

struct LoadedModuleTraits {
  using Handle = HMODULE;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle module) noexcept { FreeLibrary(module); }
};

// A module loaded with LoadLibraryA, freed with FreeLibrary when it goes. Load with a full path: a
// bare name makes the loader search the application's folder and the PATH, where anyone may put a
// file.
class LoadedLibrary {
 public:
  // Empty when the module cannot be loaded.
  [[nodiscard]] static LoadedLibrary Load(const std::string& path) {
    return LoadedLibrary(UniqueHandle<LoadedModuleTraits>(LoadLibraryA(path.c_str())));
  }

  explicit operator bool() const { return static_cast<bool>(module_); }
  HMODULE get() const { return module_.get(); }

  // The exported function `name` as `FunctionPointer` (a pointer type that states the calling
  // convention, WINAPI for the system's entry points), or null when the module lacks it. The
  // pointer is valid only while this object holds the module.
  template <typename FunctionPointer>
  [[nodiscard]] FunctionPointer Entry(const char* name) const {
    static_assert(std::is_pointer_v<FunctionPointer> &&
                  std::is_function_v<std::remove_pointer_t<FunctionPointer>>);
    // Through void(*)(), the one function type that casts to any other without a warning.
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(GetProcAddress(module_.get(), name)));
  }

 private:
  explicit LoadedLibrary(UniqueHandle<LoadedModuleTraits> module) : module_(std::move(module)) {}

  UniqueHandle<LoadedModuleTraits> module_;
};
