// The reading rule over any state of the settings key, described by the input's bytes:
//   byte 0: the key: 0 or 1 present, 2 missing, 3 present but not openable (value modulo 4);
//   then for each of the eleven names in canonical order one byte, modulo 4:
//     0: a 32-bit integer, its 4 bytes little-endian follow;
//     1: a text, a length byte and that many bytes follow;
//     2: no such value;
//     3: a value of a type neither read accepts.
// Missing bytes read as 0.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/property_check.h"
#include "core/settings_rule.h"
#include "support/memory_settings_store.h"

namespace {

constexpr std::size_t kValueCount = kIntegerSettings.size() + 1;  // Drawing last

enum class KeyState { kPresent, kMissing, kNotOpenable };
// The order is part of the input format: ValueFrom casts a byte modulo 4 straight to this type.
enum class ValueKind { kInteger, kText, kMissing, kOtherType };

// Hands out the input one byte at a time without copying it, so the data must outlive the reader.
// At the end the position stops moving.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Only the member that matches `kind` carries input; the other keeps its initial value.
struct StoredValue {
  ValueKind kind = ValueKind::kMissing;
  std::int32_t number = 0;
  std::string text;
};

struct KeyDescription {
  KeyState state = KeyState::kPresent;
  std::vector<StoredValue> values;  // in canonical order
};

// The index after the last integer stands for the drawing text, which lets one loop cover all
// values.
std::string_view NameAt(std::size_t index) {
  return index < kIntegerSettings.size() ? kIntegerSettings[index].name : kDrawingValueName;
}

StoredValue ValueFrom(ByteReader& input) {
  StoredValue value;
  value.kind = static_cast<ValueKind>(input.Next() % 4);
  if (value.kind == ValueKind::kInteger) {
    std::uint32_t bits = 0;
    // The first byte is the lowest: 01 02 00 00 gives 0x201, which is 513. The bits are gathered
    // unsigned so that a high last byte can be shifted into the top.
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<std::uint32_t>(input.Next()) << shift;
    value.number = static_cast<std::int32_t>(bits);
  } else if (value.kind == ValueKind::kText) {
    // The length is taken before the loop, since every call to Next moves on. One byte limits a
    // text to 255 characters.
    const std::size_t length = input.Next();
    for (std::size_t i = 0; i < length; ++i) value.text += static_cast<char>(input.Next());
  }
  return value;
}

KeyDescription DescriptionFrom(ByteReader& input) {
  KeyDescription key;
  const int state = input.Next() % 4;
  key.state = state == 2 ? KeyState::kMissing : state == 3 ? KeyState::kNotOpenable : KeyState::kPresent;
  // Values are read whatever the key's state, so changing the first byte of an input leaves the
  // meaning of the rest alone.
  for (std::size_t index = 0; index < kValueCount; ++index) key.values.push_back(ValueFrom(input));
  return key;
}

// Puts the described values into the store directly, not through a key, so this works for a key
// that is missing or can't be opened. A value of kind kMissing gets no entry.
void Fill(MemorySettingsStore& store, const KeyDescription& key) {
  for (std::size_t index = 0; index < kValueCount; ++index) {
    const StoredValue& value = key.values[index];
    const std::string name(NameAt(index));
    if (value.kind == ValueKind::kInteger) store.values[name] = {value.number};
    if (value.kind == ValueKind::kText) store.values[name] = {value.text};
    if (value.kind == ValueKind::kOtherType) store.values[name] = {MemoryValue::OtherType{}};
  }
  store.keyExists = key.state != KeyState::kMissing;
  store.keyOpens = key.state != KeyState::kNotOpenable;
}

// How many reads the rule must get through: the integers need an integer value; Drawing reads any
// text and reads a missing value as the empty text.
std::size_t SuccessfulReads(const KeyDescription& key) {
  if (key.state != KeyState::kPresent) return 0;
  for (std::size_t index = 0; index < kIntegerSettings.size(); ++index) {
    // The index of the first unsuitable value equals the number of reads before it: if the third
    // value is a text, 2 reads succeed.
    if (key.values[index].kind != ValueKind::kInteger) return index;
  }
  const ValueKind drawing = key.values.back().kind;
  // Drawing fails for an integer or another type, and then just the integers have succeeded.
  return drawing == ValueKind::kText || drawing == ValueKind::kMissing ? kValueCount : kIntegerSettings.size();
}

// A store that passes everything through and notes the name of every read, in order.
class ReadRecorder final : public SettingsStore {
 public:
  // Keeps a reference, so the wrapped store must outlive the recorder.
  explicit ReadRecorder(SettingsStore& store) : store_(store) {}

  std::vector<std::string> reads;

  std::unique_ptr<SettingsKey> OpenExisting() override {
    auto key = store_.OpenExisting();
    if (!key) return nullptr;
    // The key writes into this recorder's list, so it must not be used after the recorder is gone.
    return std::make_unique<RecordingKey>(std::move(key), reads);
  }
  std::unique_ptr<SettingsKey> OpenOrCreate() override { return store_.OpenOrCreate(); }

 private:
  class RecordingKey final : public SettingsKey {
   public:
    RecordingKey(std::unique_ptr<SettingsKey> key, std::vector<std::string>& reads)
        : key_(std::move(key)), reads_(reads) {}
    std::optional<std::int32_t> ReadInteger(std::string_view name) override {
      // Noted before the read is tried, so a failed read is in the list too. CheckReading counts
      // on that.
      reads_.emplace_back(name);
      return key_->ReadInteger(name);
    }
    std::optional<std::string> ReadText(std::string_view name) override {
      reads_.emplace_back(name);
      return key_->ReadText(name);
    }
    bool WriteInteger(std::string_view name, std::int32_t value) override { return key_->WriteInteger(name, value); }
    bool WriteText(std::string_view name, std::string_view text) override { return key_->WriteText(name, text); }

   private:
    std::unique_ptr<SettingsKey> key_;
    std::vector<std::string>& reads_;
  };

  SettingsStore& store_;
};

// Works out the expected result from the description alone and compares both the settings and the
// recorded reads with it.
void CheckReading(const KeyDescription& key, const SettingsReading& reading, const std::vector<std::string>& reads) {
  const std::size_t succeeded = SuccessfulReads(key);
  const TSaverSettings defaults;
  for (std::size_t index = 0; index < kIntegerSettings.size(); ++index) {
    const IntegerSetting& setting = kIntegerSettings[index];
    const std::int32_t value = reading.settings.*setting.field;
    if (index < succeeded) {
      Require(value == key.values[index].number, "a value read before the first failure is the stored one");
    } else {
      Require(value == setting.defaultValue, "the failed value and every value after it keep their defaults");
    }
  }
  const StoredValue& drawing = key.values.back();
  if (succeeded == kValueCount) {
    // A missing Drawing counts as a successful read of the empty text, so it replaces the default.
    // This differs from a missing integer, which ends the reading.
    Require(reading.settings.Drawing == (drawing.kind == ValueKind::kText ? drawing.text : ""),
            "Drawing is exactly the stored text, or empty when missing");
  } else {
    Require(reading.settings.Drawing == kDefaultDrawing, "Drawing keeps its default after a failed read");
  }
  Require(reading.complete == (succeeded == kValueCount), "complete exactly when all eleven reads succeeded");

  // The failed read is itself an attempt: with four good integers and then a text, 4 succeed and 5
  // are attempted. When all succeed there is no failed one to add, hence the upper limit. A key
  // that doesn't open allows no read at all.
  const std::size_t attempted = key.state != KeyState::kPresent ? 0 : std::min(succeeded + 1, kValueCount);
  Require(reads.size() == attempted, "reading ends at the first failed read");
  for (std::size_t index = 0; index < reads.size(); ++index) {
    Require(reads[index] == NameAt(index), "values are read in canonical order");
  }
}

// Writes the settings over whatever Fill left and reads them again. A missing key counts as
// writable, because the writer creates it.
void CheckWriteAndReadBack(MemorySettingsStore& store, const KeyDescription& key, const TSaverSettings& settings) {
  const bool written = WriteSettings(store, settings);
  Require(written == (key.state != KeyState::kNotOpenable), "writing succeeds exactly when the key can be opened");
  if (!written) {
    Require(store.writeLog.empty(), "nothing is written into a key that cannot be opened");
    return;
  }
  const SettingsReading again = ReadSettings(store);
  // This holds even if the first reading stopped early, since a full write replaces values of the
  // wrong kind and adds the missing ones.
  Require(again.complete, "what was written reads back completely");
  Require(again.settings == settings, "what was written reads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const KeyDescription key = DescriptionFrom(input);
  MemorySettingsStore store;
  Fill(store, key);

  // Only this first reading goes through the recorder. The later check gets the bare store, so its
  // reads don't mix with the recorded ones.
  ReadRecorder recorder(store);
  const SettingsReading reading = ReadSettings(recorder);
  CheckReading(key, reading, recorder.reads);
  // Comes after the first reading because it overwrites the stored values. The settings it writes
  // are that reading's result, a mix of stored values and defaults when the reading stopped early.
  CheckWriteAndReadBack(store, key, reading.settings);
  return 0;
}
