/*
 * Ties a loaded module to one owner: moving passes the handle on and leaves null behind, which
 * Free skips.
 */
#include "platform/loaded_library.h"

#include <utility>

std::optional<LoadedLibrary> LoadedLibrary::Load(const std::string& path) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) return std::nullopt;
  return LoadedLibrary(module);
}

LoadedLibrary::LoadedLibrary(LoadedLibrary&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}

LoadedLibrary& LoadedLibrary::operator=(LoadedLibrary&& other) noexcept {
  // Without this check, moving an object onto itself would free the module it should keep.
  if (this != &other) {
    Free();
    module_ = std::exchange(other.module_, nullptr);
  }
  return *this;
}

LoadedLibrary::~LoadedLibrary() { Free(); }

FARPROC LoadedLibrary::RawEntry(const char* name) const { return GetProcAddress(module_, name); }

void LoadedLibrary::Free() {
  if (module_ != nullptr) FreeLibrary(std::exchange(module_, nullptr));
}
