// Time to the first frame under Wine (tools/bench-first-frame): from the creation of the process to
// the screen showing the saver's first picture (its corners black over this program's coloured
// backdrop), for `Tidewisp.scr /s` and for a minimal program that shows a black top-most window,
// alternating in one run; medians.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_options.h"
#include "bench/median.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr COLORREF kBackdrop = RGB(0x33, 0x66, 0x99);
constexpr auto kPatience = std::chrono::seconds(30);

void ServePending() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// A full-screen window in the backdrop colour, under whatever is top-most.
HWND ShowBackdrop() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = CreateSolidBrush(kBackdrop);
  windowClass.lpszClassName = "TidewispBenchBackdrop";
  RegisterClassA(&windowClass);
  const HWND window =
      CreateWindowExA(0, windowClass.lpszClassName, "Backdrop", WS_POPUP | WS_VISIBLE, 0, 0,
                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                      windowClass.hInstance, nullptr);
  if (window == nullptr) throw std::runtime_error("cannot show the backdrop");
  return window;
}

// Whether both far corners of the screen show `color`.
bool CornersAre(COLORREF color) {
  const HDC screen = GetDC(nullptr);
  const COLORREF a = GetPixel(screen, 2, 2) & 0xFFFFFF;
  const COLORREF b = GetPixel(screen, GetSystemMetrics(SM_CXSCREEN) - 3, GetSystemMetrics(SM_CYSCREEN) - 3) & 0xFFFFFF;
  ReleaseDC(nullptr, screen);
  return a == color && b == color;
}

template <class Condition>
void WaitFor(Condition condition, const char* what) {
  const auto deadline = Clock::now() + kPatience;
  while (!condition()) {
    if (Clock::now() > deadline) throw std::runtime_error(std::string("gave up waiting for ") + what);
    ServePending();
    Sleep(1);
  }
}

// Milliseconds from creating the process of `commandLine` to black corners; then closes the
// program's window (of `windowClass`) with a key and waits for the backdrop to show again.
double MillisecondsToFirstFrame(std::string commandLine, const char* windowClass) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const auto start = Clock::now();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  WaitFor([] { return CornersAre(RGB(0, 0, 0)); }, "the first frame");
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const HWND window = FindWindowA(windowClass, nullptr);
  if (window != nullptr) PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  WaitFor([] { return CornersAre(kBackdrop); }, "the backdrop after a run");
  return milliseconds;
}

std::string Folder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

constexpr const char* kUsage =
    "first_frame --saver PATH [--runs N]\n"
    "  --saver  the saver to start with /s\n"
    "  --runs   runs of each program (default 10)";

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string saver;
    int runs = 10;
    const bool measure = ForEachOption(argc, argv, kUsage, [&](std::string_view name, const char* value) {
      if (name == "--saver") {
        saver = value;
      } else if (name == "--runs") {
        runs = WholeNumber(name, value, 1);
      } else {
        throw std::invalid_argument("unknown option " + std::string(name) + " (see --help)");
      }
    });
    if (!measure) return 0;
    if (saver.empty()) throw std::invalid_argument("--saver is needed (see --help)");
    ShowBackdrop();
    WaitFor([] { return CornersAre(kBackdrop); }, "the backdrop");
    std::vector<double> saverTimes;
    std::vector<double> blackTimes;
    for (int run = 0; run < runs; ++run) {
      std::fprintf(stderr, "first frame: run %d of %d\n", run + 1, runs);
      // A, B in even runs and B, A in odd ones.
      if (run % 2 == 0) saverTimes.push_back(MillisecondsToFirstFrame("\"" + saver + "\" /s", "TfrmFullScreen"));
      blackTimes.push_back(
          MillisecondsToFirstFrame("\"" + Folder() + "black_window.exe\"", "TidewispBenchBlackWindow"));
      if (run % 2 != 0) saverTimes.push_back(MillisecondsToFirstFrame("\"" + saver + "\" /s", "TfrmFullScreen"));
    }
    const auto range = [](const std::vector<double>& times) {
      return std::to_string(static_cast<int>(*std::min_element(times.begin(), times.end()))) + "-" +
             std::to_string(static_cast<int>(*std::max_element(times.begin(), times.end())));
    };
    std::printf("| Program | ms to first frame, median of %d | min-max |\n|---|---:|---:|\n", runs);
    std::printf("| Tidewisp.scr /s | %.0f | %s |\n", Median(saverTimes), range(saverTimes).c_str());
    std::printf("| black top-most window | %.0f | %s |\n", Median(blackTimes), range(blackTimes).c_str());
    std::printf("RESULT: saver / minimal program = %.2f\n", Median(saverTimes) / Median(blackTimes));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "first_frame: %s\n", error.what());
    return 1;
  }
}
