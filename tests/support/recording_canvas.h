#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/canvas.h"

// A canvas that only records what is asked of it, in order, from any thread, and whether its lock
// was held at the time.
class RecordingCanvas final : public TCanvas {
 public:
  struct Call {
    std::string operation;  // "brush", "pen", "rectangle", "pixel", "move", "line"
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    bool locked = false;
    friend bool operator==(const Call&, const Call&) = default;
  };

  void SetBrushColor(TColor color) override { Record({"brush", static_cast<std::int32_t>(color)}); }
  void SetPenColor(TColor color) override { Record({"pen", static_cast<std::int32_t>(color)}); }
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Record({"rectangle", x1, y1, x2, y2});
  }
  void SetPixel(std::int32_t x, std::int32_t y, TColor color) override {
    Record({"pixel", x, y, static_cast<std::int32_t>(color)});
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { Record({"move", x, y}); }
  void LineTo(std::int32_t x, std::int32_t y) override { Record({"line", x, y}); }

  void lock() override {
    lock_.lock();
    const std::lock_guard guard(mutex_);
    locked_ = true;
  }
  void unlock() override {
    {
      const std::lock_guard guard(mutex_);
      locked_ = false;
    }
    lock_.unlock();
  }

  std::vector<Call> Calls() const {
    const std::lock_guard guard(mutex_);
    return calls_;
  }

 private:
  void Record(Call call) {
    const std::lock_guard guard(mutex_);
    call.locked = locked_;
    calls_.push_back(std::move(call));
  }

  std::mutex lock_;           // the canvas's own lock, as TCanvas offers it
  mutable std::mutex mutex_;  // guards the record
  bool locked_ = false;
  std::vector<Call> calls_;
};
