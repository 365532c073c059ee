#include "core/system_library_path.h"

#include <vector>

namespace {

constexpr std::uint32_t kFirstBufferSize = 260;

}  // namespace

std::string JoinSystemLibraryPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '\\') path += '\\';
  path += name;
  return path;
}

std::string ReadSystemDirectory(const SystemDirectoryQuery& query) {
  std::vector<char> buffer(kFirstBufferSize);
  std::uint32_t length = query(buffer);
  if (length >= buffer.size()) {
    // Too small: the answer is the size needed. The directory does not change while we run, so
    // one more call with that size settles it.
    buffer.resize(length);
    length = query(buffer);
    if (length >= buffer.size()) return {};
  }
  return std::string(buffer.data(), length);
}
