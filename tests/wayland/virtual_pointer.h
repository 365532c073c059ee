#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <string>

// A pointer device for a compositor that has none. Headless sway started without input devices gives
// its seat no pointer, so its clients get no wl_pointer and `swaymsg seat seat0 cursor ...` reaches
// none of them. While this lives, a virtual pointer device (wlroots' virtual-pointer protocol, which
// sway offers) gives the seat one, and sway's cursor commands reach the client under the cursor.
//
// No Debian package holds that protocol's description, so the two requests used here are described
// by hand: the manager's create_virtual_pointer (opcode 0) and the device's destroy (opcode 8).
class VirtualPointer {
 public:
  // Connects to the compositor `waylandDisplay` names (in this process's XDG_RUNTIME_DIR).
  explicit VirtualPointer(const std::string& waylandDisplay) {
    display_ = wl_display_connect(waylandDisplay.c_str());
    if (display_ == nullptr) return;
    wl_registry* registry = wl_display_get_registry(display_);
    wl_registry_add_listener(registry, &kRegistryListener, this);
    wl_display_roundtrip(display_);
    if (manager_ != nullptr && seat_ != nullptr) {
      pointer_ = wl_proxy_marshal_flags(manager_, kCreateVirtualPointer, &kPointerInterface, 1, 0, seat_, nullptr);
    }
    wl_display_roundtrip(display_);
    wl_registry_destroy(registry);
  }
  ~VirtualPointer() {
    if (pointer_ != nullptr) wl_proxy_marshal_flags(pointer_, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    if (manager_ != nullptr) wl_proxy_destroy(manager_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (display_ != nullptr) {
      wl_display_roundtrip(display_);
      wl_display_disconnect(display_);
    }
  }
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  bool Made() const { return pointer_ != nullptr; }

 private:
  static constexpr std::uint32_t kCreateVirtualPointer = 0;
  static constexpr std::uint32_t kDestroy = 8;

  static void RegistryGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t) {
    auto* self = static_cast<VirtualPointer*>(data);
    if (std::strcmp(interface, kManagerInterface.name) == 0) {
      self->manager_ = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
      self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
  }
  static void RegistryGlobalRemove(void*, wl_registry*, std::uint32_t) {}

  static constexpr wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};
  // The device's requests in their order; only destroy (the last) is sent.
  static inline const wl_message kPointerRequests[] = {
      {"motion", "uff", nullptr},     {"motion_absolute", "uuuuu", nullptr}, {"button", "uuu", nullptr},
      {"axis", "uuf", nullptr},       {"frame", "", nullptr},                {"axis_source", "u", nullptr},
      {"axis_stop", "uu", nullptr},   {"axis_discrete", "uufi", nullptr},    {"destroy", "", nullptr}};
  static inline const wl_interface kPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0,
                                                        nullptr};
  static inline const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kPointerInterface};
  static inline const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes},
                                                       {"destroy", "", nullptr}};
  static inline const wl_interface kManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0,
                                                        nullptr};

  wl_display* display_ = nullptr;
  wl_proxy* manager_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_proxy* pointer_ = nullptr;
};
