/*
 * Routes one Wayland seat's events to an input rule held by reference. The static functions fit
 * the C signatures of the four listener tables, so libwayland can call them; having no this, they
 * reach an object only through the data pointer registered with the listener. The seat's
 * capabilities decide which of the three devices exist at a moment, and each device then sends
 * events of its own.
 */
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "wayland/input_grace.h"
#include "wayland/proxy.h"

// One seat's pointer, keyboard and touch devices, as they come and go with its capabilities. What
// they report goes to the input rule; the pointer's image is hidden over every surface it enters.
class SeatInput {
 public:
  // Takes `seat`, bound from the registry under `name`.
  SeatInput(wl_seat* seat, std::uint32_t name, InputGrace& grace);
  // Deleting the copy constructor also suppresses the implicit move, so an object stays at the
  // address it was built at, as a raw data pointer needs.
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  // The registry announces a removed global by this number alone, so a vanished seat is matched by
  // it.
  std::uint32_t Name() const { return name_; }

 private:
  // The bits are the whole current set, not what changed: a device whose bit is missing is gone.
  static void SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void SeatName(void* data, wl_seat* seat, const char* name);
  // The pointer's image is undefined after each enter until the client sets it, and setting it
  // takes this event's serial. Coordinates are in 1/256 of a unit: 2688 means 10.5.
  static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                           wl_fixed_t y);
  static void PointerLeave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
  static void PointerMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
  static void PointerButton(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                            std::uint32_t button, std::uint32_t state);
  static void PointerAxis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis, wl_fixed_t value);
  static void PointerFrame(void* data, wl_pointer* pointer);
  static void PointerAxisSource(void* data, wl_pointer* pointer, std::uint32_t source);
  static void PointerAxisStop(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis);
  static void PointerAxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis, std::int32_t discrete);
  // The descriptor arrives open and belongs to the receiver, even when the keymap itself is of no
  // interest.
  static void KeyboardKeymap(void* data, wl_keyboard* keyboard, std::uint32_t format, std::int32_t descriptor,
                             std::uint32_t size);
  // Keys already held when the focus arrives are listed in `keys`.
  static void KeyboardEnter(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface,
                            wl_array* keys);
  static void KeyboardLeave(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface);
  static void KeyboardKey(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time,
                          std::uint32_t key, std::uint32_t state);
  static void KeyboardModifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t depressed,
                                std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  static void KeyboardRepeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate, std::int32_t delay);
  static void TouchDown(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time, wl_surface* surface,
                        std::int32_t id, wl_fixed_t x, wl_fixed_t y);
  static void TouchUp(void* data, wl_touch* touch, std::uint32_t serial, std::uint32_t time, std::int32_t id);
  static void TouchMotion(void* data, wl_touch* touch, std::uint32_t time, std::int32_t id, wl_fixed_t x,
                          wl_fixed_t y);
  static void TouchFrame(void* data, wl_touch* touch);
  static void TouchCancel(void* data, wl_touch* touch);
  // The functions above cover the events up to seat version 5. Later versions add more, such as
  // touch shape, and libwayland aborts the client when an event's table entry is null.
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const wl_touch_listener kTouchListener;

  void Take(InputGrace::Input input);

  std::uint32_t name_;
  // The rule must outlive this object.
  InputGrace& grace_;
  // Declared first, so that it goes last: the devices it handed out go before it.
  ProxyOwner<wl_seat> seat_;
  ProxyOwner<wl_pointer> pointer_;
  ProxyOwner<wl_keyboard> keyboard_;
  ProxyOwner<wl_touch> touch_;
};
