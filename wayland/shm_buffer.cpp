/*
 * Makes pixel memory that this process and the compositor both see, and tracks whose turn it is to
 * use it. The constructor sizes a memory file, maps it for drawing and hands its descriptor to a
 * pool from which the wl_buffer is cut. AttachTo then marks the buffer busy, and the compositor's
 * release event clears the mark through the object's address, so the object must stay where it was
 * built.
 */
#include "wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr std::int32_t kBytesPerPixel = 4;

// A file in memory of `size` bytes, for sharing with the compositor; closed when this goes.
class MemoryFile {
 public:
  explicit MemoryFile(std::size_t size) : descriptor_(memfd_create("tidewisp-buffer", MFD_CLOEXEC)) {
    if (descriptor_ < 0) throw std::runtime_error("cannot make shared memory: " + std::generic_category().message(errno));
    // A constructor that throws gets no destructor call, so the descriptor is closed by hand here.
    if (ftruncate(descriptor_, static_cast<off_t>(size)) != 0) {
      close(descriptor_);
      throw std::runtime_error("cannot make " + std::to_string(size) + " bytes of shared memory");
    }
  }
  ~MemoryFile() { close(descriptor_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

const wl_buffer_listener ShmBuffer::kBufferListener = {ShmBuffer::BufferRelease};

ShmBuffer::ShmBuffer(wl_shm* shm, std::int32_t width, std::int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Widened before multiplying, since the pool's size is a signed 32-bit number: 32768 x 16384
  // gives 2147483648 bytes, one over the limit, and is refused.
  const std::int64_t bytes = std::int64_t{width} * height * kBytesPerPixel;
  if (bytes > std::numeric_limits<std::int32_t>::max()) {
    throw std::runtime_error("a picture of " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
  }
  size_ = static_cast<std::size_t>(bytes);
  // Closed when the constructor ends or throws; the mapping stays valid without the descriptor.
  // Fresh file pages read as zero, which makes the picture black.
  const MemoryFile file(size_);
  memory_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, file.Descriptor(), 0);
  if (memory_ == MAP_FAILED) throw std::runtime_error("cannot map shared memory: " + std::generic_category().message(errno));
  pixels_ = {static_cast<std::uint32_t*>(memory_), width, height, width};
  wl_shm_pool* pool = wl_shm_create_pool(shm, file.Descriptor(), static_cast<std::int32_t>(size_));
  buffer_.reset(wl_shm_pool_create_buffer(pool, 0, width, height, width * kBytesPerPixel, WL_SHM_FORMAT_XRGB8888));
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory shared
  wl_buffer_add_listener(buffer_.get(), &kBufferListener, this);
}

ShmBuffer::~ShmBuffer() {
  // Let go before the unmapping; left to the member's own destructor, it would go after it.
  buffer_.reset();
  munmap(memory_, size_);
}

void ShmBuffer::AttachTo(wl_surface* surface) {
  wl_surface_attach(surface, buffer_.get(), 0, 0);
  busy_ = true;
}

void ShmBuffer::BufferRelease(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }
