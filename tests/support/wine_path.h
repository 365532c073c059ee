#pragma once

#include <string>
#include <string_view>

// The Windows form of a path of the build machine, which the build hands to the test programs:
// Wine shows the Unix root as drive Z:, so "/work/x" is "Z:\work\x". Other paths pass unchanged.
inline std::string WindowsPathOf(std::string_view buildPath) {
  if (buildPath.empty() || buildPath.front() != '/') return std::string(buildPath);
  std::string path = "Z:";
  for (const char c : buildPath) path += c == '/' ? '\\' : c;
  return path;
}
