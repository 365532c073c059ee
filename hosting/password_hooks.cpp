/*
 * Reads the password flag from the registry and calls the system's verify and change dialogs
 * through entry points looked up at run time. The parameterless functions supply the real key or
 * library path and delegate to variants that take it as an argument. A missing library or entry
 * point ends the call early, before any dialog is shown.
 */
#include "hosting/password_hooks.h"

#include <cstdint>
#include <span>

#include "core/system_library_path.h"
#include "platform/loaded_library.h"
#include "platform/registry_key.h"

namespace {

// The verifier's answer is a truth value of which only the low byte counts.
using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND window);
// "SCRSAVE", the owner of the dialog, and two reserved 32-bit values that must be 0.
using PwdChangePasswordAFunction = DWORD(WINAPI*)(LPCSTR provider, HWND owner, DWORD reserved1, DWORD reserved2);

}  // namespace

std::string SystemLibraryPath(std::string_view name) {
  const std::string directory = ReadSystemDirectory([](std::span<char> buffer) -> std::uint32_t {
    return GetSystemDirectoryA(buffer.data(), static_cast<UINT>(buffer.size()));
  });
  return JoinSystemLibraryPath(directory, name);
}

bool PasswordIsSet() { return PasswordFlagIsSet(HKEY_CURRENT_USER, kPasswordFlagKeyPath); }

bool PasswordFlagIsSet(HKEY root, std::string_view keyPath) {
  const auto key = RegistryKey::OpenExisting(root, keyPath, KEY_QUERY_VALUE);
  if (!key) return false;
  const auto flag = key.ReadInteger(kPasswordFlagValueName);
  // A value that could not be read and a stored 0 both mean that no password is set.
  return flag.has_value() && *flag != 0;
}

TPasswordVerdict VerifyPassword(HWND window) { return VerifyPasswordWith(SystemLibraryPath("PASSWORD.CPL"), window); }

TPasswordVerdict VerifyPasswordWith(const std::string& libraryPath, HWND window) {
  // The library object is a local, so it stays alive until the dialog has returned its answer.
  const auto library = LoadedLibrary::Load(libraryPath);
  if (!library) return pvUnavailable;
  const auto verify = library.Entry<VerifyScreenSavePwdFunction>("VerifyScreenSavePwd");
  if (verify == nullptr) return pvUnavailable;
  const auto answer = static_cast<std::uint32_t>(verify(window));
  // Testing the whole BOOL would be wrong: an answer of 0x100 has a low byte of 0 and is a
  // refusal, while 0x101 is an acceptance.
  return (answer & 0xFFu) != 0 ? pvAccepted : pvRefused;
}

void ChangePassword(HWND owner) { ChangePasswordWith(SystemLibraryPath("MPR.DLL"), owner); }

void ChangePasswordWith(const std::string& libraryPath, HWND owner) {
  const auto library = LoadedLibrary::Load(libraryPath);
  if (!library) return;
  const auto change = library.Entry<PwdChangePasswordAFunction>("PwdChangePasswordA");
  if (change == nullptr) return;
  static_cast<void>(change("SCRSAVE", owner, 0, 0));  // the changer's answer means nothing to the saver
}
