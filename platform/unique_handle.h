#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Owns one handle of the kind `Traits` describes, and gives it back to the system exactly once:
//
//   struct SomeTraits {
//     using Handle = ...;                        // a small value type with ==
//     static constexpr Handle Invalid() noexcept;   // the value that owns nothing
//     static void Close(Handle handle) noexcept;    // gives a valid handle back
//   };
//
// Move-only. An owner is empty (false) when it holds the invalid value; that is how every acquiring
// call of the platform layer reports a failure. A caller that cannot go on without the handle turns
// the empty owner into an error with OrThrow.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return !(handle_ == Traits::Invalid()); }

  // Gives up ownership without closing.
  Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
  // Closes what is owned (if anything) and owns `handle` instead. The owner is already empty while
  // the handle closes, so a close that calls back into the owner finds nothing left to close.
  void reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (!(old == Traits::Invalid())) Traits::Close(old);
  }

 private:
  Handle handle_ = Traits::Invalid();
};

// `owner` itself when it holds a handle; otherwise throws std::runtime_error saying that `call`
// failed.
template <class Owner>
Owner OrThrow(Owner owner, const char* call) {
  if (!owner) throw std::runtime_error(std::string(call) + " failed.");
  return owner;
}
