#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The full path of the file `name` in `directory`: a "\" goes between them only when the directory
// is not empty and does not end in one already (a drive's root does). An empty directory gives the
// bare name, which the library loader then looks for along its standard search path.
std::string JoinSystemLibraryPath(std::string_view directory, std::string_view name);

// A query that fills a caller's buffer the way GetSystemDirectoryA does: when the text fits it is
// written with a terminating NUL and its length (NUL not counted) is returned; when it does not fit
// the size needed (NUL counted) is returned; on failure 0.
using SystemDirectoryQuery = std::function<std::uint32_t(std::span<char> buffer)>;

// The text the query gives: asked with 260 characters first, and once more with a buffer of the
// reported size when that was too small. A failing query, or one that still does not fit, gives the
// empty text.
std::string ReadSystemDirectory(const SystemDirectoryQuery& query);
