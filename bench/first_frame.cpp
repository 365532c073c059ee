// Time to the first frame under Wine (tools/bench-first-frame): from the creation of the process to
// the screen showing the saver's first picture (its corners black over this program's coloured
// backdrop), for `Tidewisp.scr /s` and for a minimal program that shows a black top-most window,
// alternating in one run; medians. Then the same for the preview, `/p` into a box of this program's,
// against the minimal program's black child window there. Wine does not put on the screen what
// another process draws into our box, so that part times the process to its window in the box being
// shown.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_options.h"
#include "bench/median.h"
#include "support/started_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr COLORREF kBackdrop = RGB(0x33, 0x66, 0x99);
constexpr auto kPatience = std::chrono::seconds(30);

void ServePending() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// A window of this program in the backdrop colour, of a class of its own, at `place`.
HWND ShowBackdropColoured(const char* className, DWORD exStyle, RECT place) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = CreateSolidBrush(kBackdrop);
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(exStyle, className, className, WS_POPUP | WS_VISIBLE, place.left, place.top,
                                      place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
  if (window == nullptr) throw std::runtime_error(std::string("cannot show ") + className);
  return window;
}

// A full-screen window in the backdrop colour, under whatever is top-most.
HWND ShowBackdrop() {
  return ShowBackdropColoured("TidewispBenchBackdrop", 0,
                              {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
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

// Starts the process of `commandLine`.
PROCESS_INFORMATION Start(const std::string& commandLine) {
  PROCESS_INFORMATION process{};
  if (!StartProcess(commandLine, 0, process)) throw std::runtime_error("cannot start " + commandLine);
  return process;
}

// Waits up to 10 s for a process to end (ends it then) and lets its handles go.
void Finish(const PROCESS_INFORMATION& process) {
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Milliseconds from creating the process of `commandLine` to black corners; then closes the
// program's window (of `windowClass`) with a key and waits for the backdrop to show again.
double MillisecondsToFirstFrame(const std::string& commandLine, const char* windowClass) {
  const auto start = Clock::now();
  const PROCESS_INFORMATION process = Start(commandLine);
  WaitFor([] { return CornersAre(RGB(0, 0, 0)); }, "the first frame");
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const HWND window = FindWindowA(windowClass, nullptr);
  if (window != nullptr) PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  Finish(process);
  WaitFor([] { return CornersAre(kBackdrop); }, "the backdrop after a run");
  return milliseconds;
}

// A box the size of the display settings' preview, for `/p` to play in.
HWND ShowPreviewBox() { return ShowBackdropColoured("TidewispBenchPreviewBox", WS_EX_TOPMOST, {100, 100, 252, 212}); }

HWND ShownChildOf(HWND box) {
  const HWND child = FindWindowExA(box, nullptr, nullptr, nullptr);
  return child != nullptr && IsWindowVisible(child) ? child : nullptr;
}

// Milliseconds from creating the process of `program` with "/p <box>" to its window in the box being
// shown; then closes that window and waits for the program to end.
double MillisecondsToPreviewWindow(const std::string& program, HWND box) {
  const auto start = Clock::now();
  const PROCESS_INFORMATION process =
      Start(program + " /p " + std::to_string(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(box))));
  WaitFor([&] { return ShownChildOf(box) != nullptr; }, "the preview window");
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  PostMessageA(ShownChildOf(box), WM_CLOSE, 0, 0);
  Finish(process);
  WaitFor([&] { return FindWindowExA(box, nullptr, nullptr, nullptr) == nullptr; }, "the box to empty");
  return milliseconds;
}

// The times of `runs` alternating measurements of `a` and `b` (A, B in even runs, B, A in odd ones).
template <class A, class B>
std::pair<std::vector<double>, std::vector<double>> Alternate(int runs, const char* what, A a, B b) {
  std::pair<std::vector<double>, std::vector<double>> times;
  for (int run = 0; run < runs; ++run) {
    std::fprintf(stderr, "%s: run %d of %d\n", what, run + 1, runs);
    if (run % 2 == 0) times.first.push_back(a());
    times.second.push_back(b());
    if (run % 2 != 0) times.first.push_back(a());
  }
  return times;
}

std::string Range(const std::vector<double>& times) {
  return std::to_string(static_cast<int>(*std::min_element(times.begin(), times.end()))) + "-" +
         std::to_string(static_cast<int>(*std::max_element(times.begin(), times.end())));
}

void PrintTable(const char* heading, int runs, const char* first, std::vector<double> firstTimes, const char* second,
                std::vector<double> secondTimes) {
  std::printf("\n| Program | %s, median of %d | min-max |\n|---|---:|---:|\n", heading, runs);
  std::printf("| %s | %.0f | %s |\n", first, Median(firstTimes), Range(firstTimes).c_str());
  std::printf("| %s | %.0f | %s |\n", second, Median(secondTimes), Range(secondTimes).c_str());
  std::printf("RESULT: saver / minimal program = %.2f\n", Median(firstTimes) / Median(secondTimes));
}

std::string Folder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string saver;
    int runs = 10;
    ProgramOptions parser("--");
    parser.AddValue("saver", "PATH", "the saver to start with /s", [&saver](const std::string& text) { saver = text; });
    parser.AddWholeNumber("runs", runs, 1, kLargestWholeNumber, "runs of each program (default 10)");
    if (!ReadBenchOptions(argc, argv, parser, "first_frame --saver PATH [--runs N]")) return 0;
    if (saver.empty()) throw std::invalid_argument("--saver is needed (see --help)");
    const std::string quotedSaver = "\"" + saver + "\"";
    const std::string blackWindow = "\"" + Folder() + "black_window.exe\"";
    ShowBackdrop();
    WaitFor([] { return CornersAre(kBackdrop); }, "the backdrop");
    const auto [saverTimes, blackTimes] = Alternate(
        runs, "first frame",
        [&] { return MillisecondsToFirstFrame(quotedSaver + " /s", "TfrmFullScreen"); },
        [&] { return MillisecondsToFirstFrame(blackWindow, "TidewispBenchBlackWindow"); });
    PrintTable("ms to first frame", runs, "Tidewisp.scr /s", saverTimes, "black top-most window", blackTimes);

    const HWND box = ShowPreviewBox();
    const auto [previewTimes, childTimes] = Alternate(
        runs, "preview window", [&] { return MillisecondsToPreviewWindow(quotedSaver, box); },
        [&] { return MillisecondsToPreviewWindow(blackWindow, box); });
    PrintTable("ms to its window shown in the box", runs, "Tidewisp.scr /p", previewTimes, "black child window",
               childTimes);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "first_frame: %s\n", error.what());
    return 1;
  }
}
