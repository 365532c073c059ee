// Errors in the configuration dialog: whatever way an error leaves it, the owner window takes input
// again and is in front before the error is reported.
#include <windows.h>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/config_form.h"
#include "config_dialog_session.h"
#include "core/settings_store.h"
#include "platform/uncaught_error.h"

namespace {

// A store whose openings fail with an error rather than with an empty key: a fault of the machine.
class FailingStore final : public SettingsStore {
 public:
  bool failReading = false;
  bool failWriting = false;

  std::unique_ptr<SettingsKey> OpenExisting() override {
    if (failReading) throw std::runtime_error("the settings cannot be read");
    return nullptr;
  }
  std::unique_ptr<SettingsKey> OpenOrCreate() override {
    if (failWriting) throw std::runtime_error("the settings cannot be written");
    return nullptr;
  }
};

struct AtReport {
  std::string message;
  bool ownerEnabled;
  HWND foreground;
};

class ConfigErrorTest : public ConfigDialogTest {
 protected:
  ConfigErrorTest() {
    SetUncaughtErrorHandler([this](std::exception_ptr error) {
      seen = AtReport{DescribeError(error), IsWindowEnabled(owner.get()) != FALSE, GetForegroundWindow()};
    });
  }

  FailingStore failing;
  TestOwnerWindow owner;
  std::optional<AtReport> seen;
};

// What start-up does with an error that escapes creating the dialog: the form goes on its way out,
// then the error is reported.
TEST_F(ConfigErrorTest, ErrorWhileCreatingLeavesTheOwnerUsable) {
  failing.failReading = true;
  try {
    TfrmConfig dialog(application, failing, owner.get());
    dialog.Create();
    ADD_FAILURE() << "creating did not fail";
  } catch (...) {
    ReportUncaughtError(std::current_exception());
  }
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->message, "the settings cannot be read");
  EXPECT_TRUE(seen->ownerEnabled);
}

TEST_F(ConfigErrorTest, ErrorWhileOpenGivesTheOwnerBackBeforeTheReport) {
  failing.failWriting = true;
  OpenConfigDialog open(application, failing, owner.get());
  ASSERT_FALSE(IsWindowEnabled(owner.get()));
  SendMessageA(open.dialog.butOK.Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(seen.has_value()) << "the error was not reported";
  EXPECT_EQ(seen->message, "the settings cannot be written");
  EXPECT_TRUE(seen->ownerEnabled);
  EXPECT_EQ(seen->foreground, owner.get());
}

}  // namespace
