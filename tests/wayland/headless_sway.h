#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/engine_frames.h"

// A headless sway of our own in a private folder, started by the test and stopped by its process
// id: one output (HEADLESS-1) of a given size, software rendering, no input devices. sway refuses
// to run as root, so a root test runs it as the unprivileged user nobody; the clients the test
// starts as root can still use its sockets. Its tools (swaymsg, grim, wtype) run with its
// environment.
class HeadlessSway {
 public:
  static constexpr uid_t kUnprivilegedUser = 65534;

  explicit HeadlessSway(const std::string& size) {
    char pattern[] = "/tmp/tidewisp-sway-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      Fail("mkdtemp failed");
      return;
    }
    folder_ = pattern;
    runtime_ = folder_ + "/runtime";
    chmod(folder_.c_str(), 0755);
    mkdir(runtime_.c_str(), 0700);
    mkdir((folder_ + "/home").c_str(), 0755);
    if (geteuid() == 0 && (chown(runtime_.c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0 ||
                           chown((folder_ + "/home").c_str(), kUnprivilegedUser, kUnprivilegedUser) != 0)) {
      Fail("cannot give the runtime folder to user " + std::to_string(kUnprivilegedUser));
      return;
    }
    std::ofstream(folder_ + "/config") << "xwayland disable\noutput HEADLESS-1 resolution " << size << " position 0 0\n";
    std::vector<std::string> command{"sway", "-c", folder_ + "/config"};
    if (geteuid() == 0) {
      const std::string id = std::to_string(kUnprivilegedUser);
      command.insert(command.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
    }
    sway_ = std::make_unique<ChildProcess>(
        command,
        std::vector<std::string>{"HOME=" + folder_ + "/home", "XDG_RUNTIME_DIR=" + runtime_, "WLR_BACKENDS=headless",
                                 "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
        std::vector<std::string>{"WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"}, folder_ + "/sway.log");
    if (!sway_->Started()) {
      Fail("cannot start sway");
      return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!FindSockets()) {
      if (sway_->WaitForExit(std::chrono::milliseconds(50)) || std::chrono::steady_clock::now() > until) {
        Fail("sway did not start: " + sway_->Output());
        return;
      }
    }
  }
  ~HeadlessSway() {
    Stop();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  HeadlessSway(const HeadlessSway&) = delete;
  HeadlessSway& operator=(const HeadlessSway&) = delete;

  bool Ready() const { return failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  const std::string& RuntimeFolder() const { return runtime_; }
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  std::string Log() const { return sway_ ? sway_->Output() : ""; }

  // What a client of this compositor needs in its environment.
  std::vector<std::string> ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + waylandDisplay_, "SWAYSOCK=" + swaySocket_};
  }

  // Ends it (SIGTERM, by its process id) and waits for it.
  void Stop() {
    if (!sway_ || !sway_->Started()) return;
    sway_->Signal(SIGTERM);
    if (!sway_->WaitForExit(std::chrono::seconds(5))) sway_->Signal(SIGKILL);
    sway_->WaitForExit(std::chrono::seconds(5));
  }

  // Runs one of sway's tools (or wtype) with this compositor's environment; its output, or
  // nothing when it failed.
  std::optional<std::string> Tool(const std::vector<std::string>& command) const {
    const std::string output = folder_ + "/tool.out";
    ChildProcess tool(command, ClientEnvironment(), {"DISPLAY"}, output);
    const std::optional<int> status = tool.WaitForExit(std::chrono::seconds(10));
    if (status != 0) return std::nullopt;
    return tool.Output();
  }
  // swaymsg COMMAND; false when sway refused it.
  bool Command(const std::string& command) const {
    const std::optional<std::string> answer = Tool({"swaymsg", command});
    return answer && answer->find("\"success\": false") == std::string::npos;
  }
  // The names of the outputs sway knows, enabled or not.
  std::set<std::string> OutputNames() const {
    const std::string json = Tool({"swaymsg", "-r", "-t", "get_outputs"}).value_or("");
    std::set<std::string> names;
    const std::regex name("\"name\": \"([^\"]+)\"");
    for (auto match = std::sregex_iterator(json.begin(), json.end(), name); match != std::sregex_iterator(); ++match) {
      names.insert((*match)[1]);
    }
    return names;
  }
  // What `output` shows, read with grim; no pixels when that failed.
  Picture Screenshot(const std::string& output) const {
    const std::string file = folder_ + "/shot.ppm";
    if (!Tool({"grim", "-t", "ppm", "-o", output, file})) return {};
    return ReadPpm(file);
  }

 private:
  void Fail(const std::string& why) { failure_ = why; }

  bool FindSockets() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_, error)) {
      const std::string name = entry.path().filename();
      if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) waylandDisplay_ = name;
      if (name.rfind("sway-ipc.", 0) == 0) swaySocket_ = entry.path();
    }
    return !waylandDisplay_.empty() && !swaySocket_.empty();
  }

  // A binary PPM of 8-bit channels, as grim writes it.
  static Picture ReadPpm(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();
    if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return {};
    Picture picture{width, height, {}};
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!file) return {};
    for (std::size_t at = 0; at < rgb.size(); at += 3) {
      picture.pixels.push_back(std::uint32_t{rgb[at]} << 16 | std::uint32_t{rgb[at + 1]} << 8 | rgb[at + 2]);
    }
    return picture;
  }

  std::string failure_;
  std::string folder_;
  std::string runtime_;
  std::string waylandDisplay_;
  std::string swaySocket_;
  std::unique_ptr<ChildProcess> sway_;
};
