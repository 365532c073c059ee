#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <type_traits>

// Owns a module loaded with LoadLibraryA; FreeLibrary on destruction. Load with a full path: a bare
// name makes the loader search the application's folder and the PATH, where anyone may put a file.
class LoadedLibrary {
 public:
  [[nodiscard]] static std::optional<LoadedLibrary> Load(const std::string& path);

  LoadedLibrary(LoadedLibrary&& other) noexcept;
  LoadedLibrary& operator=(LoadedLibrary&& other) noexcept;
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary();

  // The exported function `name` as `FunctionPointer` (a pointer type that states the calling
  // convention, WINAPI for the system's entry points), or null when the module lacks it. The
  // pointer is valid only while this object holds the module.
  template <typename FunctionPointer>
  [[nodiscard]] FunctionPointer Entry(const char* name) const {
    static_assert(std::is_pointer_v<FunctionPointer> &&
                  std::is_function_v<std::remove_pointer_t<FunctionPointer>>);
    // Through void(*)(), the one function type that casts to any other without a warning.
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(RawEntry(name)));
  }

  HMODULE get() const { return module_; }

 private:
  explicit LoadedLibrary(HMODULE module) : module_(module) {}
  FARPROC RawEntry(const char* name) const;
  void Free();

  HMODULE module_ = nullptr;
};
