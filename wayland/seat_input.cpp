#include "wayland/seat_input.h"

#include <unistd.h>

namespace {

// A device of the seat while the seat offers it: made when it comes, released when it goes.
template <class Device, class Make>
void FollowCapability(bool offered, ProxyOwner<Device>& device, Make make) {
  if (!offered) {
    device.reset();
  } else if (!device) {
    device.reset(make());
  }
}

}  // namespace

const wl_seat_listener SeatInput::kSeatListener = {SeatInput::SeatCapabilities, SeatInput::SeatName};
const wl_pointer_listener SeatInput::kPointerListener = {
    SeatInput::PointerEnter,      SeatInput::PointerLeave,       SeatInput::PointerMotion,
    SeatInput::PointerButton,     SeatInput::PointerAxis,        SeatInput::PointerFrame,
    SeatInput::PointerAxisSource, SeatInput::PointerAxisStop,    SeatInput::PointerAxisDiscrete,
    nullptr};  // axis_value120 (version 8) is never bound
const wl_keyboard_listener SeatInput::kKeyboardListener = {
    SeatInput::KeyboardKeymap, SeatInput::KeyboardEnter,     SeatInput::KeyboardLeave,
    SeatInput::KeyboardKey,    SeatInput::KeyboardModifiers, SeatInput::KeyboardRepeatInfo};
const wl_touch_listener SeatInput::kTouchListener = {
    SeatInput::TouchDown,  SeatInput::TouchUp, SeatInput::TouchMotion, SeatInput::TouchFrame,
    SeatInput::TouchCancel, nullptr, nullptr};  // shape and orientation (version 6) are never bound

SeatInput::SeatInput(wl_seat* seat, std::uint32_t name, InputGrace& grace) : name_(name), grace_(grace), seat_(seat) {
  wl_seat_add_listener(seat_.get(), &kSeatListener, this);
}

void SeatInput::Take(InputGrace::Input input) { grace_.Take(input, InputGrace::Clock::now()); }

void SeatInput::SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* self = static_cast<SeatInput*>(data);
  FollowCapability((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0, self->pointer_, [&] {
    wl_pointer* pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(pointer, &kPointerListener, self);
    return pointer;
  });
  FollowCapability((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0, self->keyboard_, [&] {
    wl_keyboard* keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(keyboard, &kKeyboardListener, self);
    return keyboard;
  });
  FollowCapability((capabilities & WL_SEAT_CAPABILITY_TOUCH) != 0, self->touch_, [&] {
    wl_touch* touch = wl_seat_get_touch(seat);
    wl_touch_add_listener(touch, &kTouchListener, self);
    return touch;
  });
}

void SeatInput::SeatName(void*, wl_seat*, const char*) {}

// A null image hides the pointer while it is over this surface. The pointer moved onto the surface of
// another output comes with an enter instead of a motion: it counts as one (as a surface shown under
// a pointer that stands still does, once, like the window messages of the Windows saver).
void SeatInput::PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface*, wl_fixed_t,
                             wl_fixed_t) {
  wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  static_cast<SeatInput*>(data)->Take(InputGrace::Input::kPointerMotion);
}

void SeatInput::PointerLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}

void SeatInput::PointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {
  static_cast<SeatInput*>(data)->Take(InputGrace::Input::kPointerMotion);
}

void SeatInput::PointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::uint32_t state) {
  static_cast<SeatInput*>(data)->Take(state == WL_POINTER_BUTTON_STATE_PRESSED ? InputGrace::Input::kButtonPressed
                                                                               : InputGrace::Input::kButtonReleased);
}

void SeatInput::PointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}

void SeatInput::PointerFrame(void*, wl_pointer*) {}

void SeatInput::PointerAxisSource(void*, wl_pointer*, std::uint32_t) {}

void SeatInput::PointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}

void SeatInput::PointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The keymap is not needed: any key ends the saver.
void SeatInput::KeyboardKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t descriptor, std::uint32_t) {
  close(descriptor);
}

// Keys already down when the surface gets the focus (the one that started the program) do not count.
void SeatInput::KeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}

void SeatInput::KeyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}

void SeatInput::KeyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                            std::uint32_t state) {
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) static_cast<SeatInput*>(data)->Take(InputGrace::Input::kKeyPressed);
}

void SeatInput::KeyboardModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                  std::uint32_t) {}

void SeatInput::KeyboardRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

void SeatInput::TouchDown(void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*, std::int32_t, wl_fixed_t,
                          wl_fixed_t) {
  static_cast<SeatInput*>(data)->Take(InputGrace::Input::kTouchDown);
}

void SeatInput::TouchUp(void*, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t) {}

void SeatInput::TouchMotion(void*, wl_touch*, std::uint32_t, std::int32_t, wl_fixed_t, wl_fixed_t) {}

void SeatInput::TouchFrame(void*, wl_touch*) {}

void SeatInput::TouchCancel(void*, wl_touch*) {}
