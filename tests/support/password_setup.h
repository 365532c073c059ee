#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hosting/password_hooks.h"
#include "support/prefix_state_lock.h"
#include "support/saved_registry_value.h"
#include "support/stub_log.h"
#include "support/system_directory_stub.h"

// The user's screen-saver password as a test wants it: the real flag of the prefix (saved and put
// back) and our stand-in verifier with the answer given, or no verifier at all.
class PasswordSetup {
 public:
  PasswordSetup(std::optional<std::int32_t> flag, std::optional<const char*> verifierAnswer) {
    if (flag) {
      flag_.Set(*flag);
    } else {
      flag_.Remove();
    }
    if (verifierAnswer) {
      verifier_.emplace(TIDEWISP_VERIFIER_STUB, "PASSWORD.CPL");
      answer_.emplace("TIDEWISP_VERIFY_ANSWER", *verifierAnswer);
    }
  }

 private:
  PrefixStateLock lock_;
  SavedRegistryValue flag_{HKEY_CURRENT_USER, std::string(kPasswordFlagKeyPath), std::string(kPasswordFlagValueName)};
  std::optional<SystemDirectoryStub> verifier_;
  std::optional<ScopedEnvironment> answer_;
};
