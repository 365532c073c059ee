/*
 * Opens the Wayland connection and words the reason when it is lost. Messages logged by libwayland
 * pass through a handler that keeps only the newest one, which ConnectionFailure appends to a
 * protocol error.
 */
#include "wayland/compositor_connection.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {

std::string& LastLibraryMessage() {
  static std::string message;
  return message;
}

void KeepLibraryMessage(const char* format, va_list arguments) {
  char text[512];
  // Cuts a message to 511 characters and still terminates it.
  std::vsnprintf(text, sizeof text, format, arguments);
  std::string& kept = LastLibraryMessage();
  kept = text;
  while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' ')) kept.pop_back();
}

}  // namespace

CompositorConnection ConnectToCompositor() {
  // Set before connecting, so that messages logged during the attempt are kept too.
  wl_log_set_handler_client(KeepLibraryMessage);
  return CompositorConnection(wl_display_connect(nullptr));
}

std::string CompositorName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");  // NOLINT(concurrency-mt-unsafe): read on the main thread only
  // An empty variable counts as unset.
  return name != nullptr && *name != '\0' ? name : "wayland-0";
}

std::string ConnectionFailure(wl_display* display) {
  const int error = wl_display_get_error(display);
  // Only for EPROTO does libwayland have a protocol error to tell; other errors are system error
  // numbers, worded below.
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
    std::string text = "Wayland protocol error " + std::to_string(code) + " on " +
                       (interface != nullptr ? interface->name : "an object") + "@" + std::to_string(id);
    if (!LastLibraryMessage().empty()) text += " (" + LastLibraryMessage() + ")";
    return text;
  }
  return "lost the connection to the Wayland compositor (" +
         (error != 0 ? std::generic_category().message(error) : std::string("no reason given")) + ")";
}
