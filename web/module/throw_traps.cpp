// The WebAssembly libc++abi is built without exception handling, which clang 14 cannot compile for
// this target, so nothing can catch a throw. The engine throws only for calls that break its
// contracts (an index outside a table, a size that is not a power of two); here such a throw stops
// the module with a trap, which the page sees as a JavaScript error naming the call.
#include <cstddef>
#include <cstdlib>

extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept { return std::malloc(size); }

extern "C" [[noreturn]] void __cxa_throw(void*, void*, void (*)(void*)) { __builtin_trap(); }
