/*
 * Plays the server side of a few Wayland interfaces through tables of C callbacks, one table for
 * each interface. The constructor and AddOutput register globals; a client's bind then makes a
 * resource whose user data leads each handler back to its state. Requests are handled only while
 * ServeUntil dispatches, on the caller's thread, so nothing is locked. `toplevels_` is where the
 * handlers meet: XdgSurfaceGetToplevel adds an entry, ToplevelSetFullscreen notes its output,
 * SurfaceCommit counts, and the toplevel's destroy callback erases it.
 */
#include "wayland/mini_compositor.h"

#include <algorithm>
#include <cstdlib>

#include "xdg-shell-server-protocol.h"

namespace {

// Serves as the destroy or release request in several tables. Destroying the resource runs its
// destroy callback, if it has one, and that is where the records are freed.
void DestroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// wl_surface: a buffer attached is released at its commit (as if copied), and the frame callbacks are
// answered then.
struct SurfaceState {
  MiniCompositor* compositor;
  wl_resource* pendingBuffer = nullptr;
  std::vector<wl_resource*> callbacks;
};
SurfaceState& SurfaceOf(wl_resource* surface) { return *static_cast<SurfaceState*>(wl_resource_get_user_data(surface)); }

// Only remembers the buffer: nothing happens to it until the commit. A null buffer is allowed and
// leaves the commit nothing to release.
void SurfaceAttach(wl_client*, wl_resource* surface, wl_resource* buffer, std::int32_t, std::int32_t) {
  SurfaceOf(surface).pendingBuffer = buffer;
}
void SurfaceFrame(wl_client* client, wl_resource* surface, std::uint32_t id) {
  SurfaceOf(surface).callbacks.push_back(wl_resource_create(client, &wl_callback_interface, 1, id));
}
void SurfaceCommit(wl_client*, wl_resource* surface) {
  SurfaceState& state = SurfaceOf(surface);
  if (state.pendingBuffer != nullptr) wl_buffer_send_release(state.pendingBuffer);
  // Forgotten at once, so that a commit without a new attach does not release the same buffer
  // again.
  state.pendingBuffer = nullptr;
  // The protocol's time is 32 bits of milliseconds, so the cast wraps after about 49.7 days;
  // clients may only compare such times.
  const auto now = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
  for (wl_resource* callback : state.callbacks) {
    wl_callback_send_done(callback, now);
    // A callback fires once: its resource ends with the done event. The list is cleared below
    // because its pointers are dead after this loop.
    wl_resource_destroy(callback);
  }
  state.callbacks.clear();
  // Found by surface, so a commit made before the surface has its toplevel is not counted. The
  // empty commit that asks for the first configure does count if the toplevel exists by then.
  for (MiniCompositor::Toplevel& toplevel : state.compositor->toplevels_) {
    if (toplevel.surface == surface) ++toplevel.commits;
  }
}
void SurfaceIgnoreRegion(wl_client*, wl_resource*, wl_resource*) {}
void SurfaceIgnoreRectangle(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void SurfaceIgnoreNumber(wl_client*, wl_resource*, std::int32_t) {}
// The entries stand in the protocol's request order, since libwayland calls them by position.
// Ignored requests still need a function there. The last, null entry is a request of version 5,
// which a client cannot send because the compositor global is offered at version 4.
const struct wl_surface_interface kSurface = {
    DestroyResource, SurfaceAttach,       SurfaceIgnoreRectangle, SurfaceFrame,        SurfaceIgnoreRegion,
    SurfaceIgnoreRegion, SurfaceCommit,   SurfaceIgnoreNumber,    SurfaceIgnoreNumber, SurfaceIgnoreRectangle,
    nullptr};

void CompositorCreateSurface(wl_client* client, wl_resource* compositor, std::uint32_t id) {
  wl_resource* surface = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
  auto* self = static_cast<MiniCompositor*>(wl_resource_get_user_data(compositor));
  // The resource owns its record: its destroy callback deletes it (libwayland-server's C interface).
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
  wl_resource_set_implementation(surface, &kSurface, new SurfaceState{self, nullptr, {}}, [](wl_resource* resource) {
    delete &SurfaceOf(resource);  // NOLINT(cppcoreguidelines-owning-memory): made above for this resource
  });
}
const struct wl_compositor_interface kCompositor = {CompositorCreateSurface, nullptr};

// xdg_surface: its record names the compositor and the surface. A toplevel's user data is the
// compositor (a client that goes may have its xdg_surface destroyed first); full screen on an output,
// it is configured at once to the output's size.
struct ShellSurface {
  MiniCompositor* compositor;
  wl_resource* surface;
};
ShellSurface& ShellOf(wl_resource* resource) { return *static_cast<ShellSurface*>(wl_resource_get_user_data(resource)); }
MiniCompositor& CompositorOf(wl_resource* toplevel) {
  return *static_cast<MiniCompositor*>(wl_resource_get_user_data(toplevel));
}

// Finds the size by looking for the client's output resource in each output's list: a resource
// bound to a 160 by 120 output gives a configure of 160 by 120. With a null or unlisted output the
// size stays 0 by 0, which in xdg-shell leaves the choice to the client.
void ToplevelSetFullscreen(wl_client*, wl_resource* toplevel, wl_resource* output) {
  MiniCompositor& compositor = CompositorOf(toplevel);
  std::int32_t width = 0;
  std::int32_t height = 0;
  for (const MiniCompositor::Output& each : compositor.outputs_) {
    if (std::find(each.resources.begin(), each.resources.end(), output) == each.resources.end()) continue;
    width = each.width;
    height = each.height;
  }
  wl_resource* xdgSurface = nullptr;
  for (MiniCompositor::Toplevel& entry : compositor.toplevels_) {
    if (entry.toplevel != toplevel) continue;
    entry.output = output;
    xdgSurface = entry.xdgSurface;
  }
  wl_array states;
  wl_array_init(&states);
  xdg_toplevel_send_configure(toplevel, width, height, &states);
  wl_array_release(&states);
  // Must come after the toplevel's configure: this event closes the group, and the client acts on
  // the size only then. The serial just counts up, as acknowledgements are ignored.
  xdg_surface_send_configure(xdgSurface, compositor.serial_++);
}
void ToplevelIgnore(wl_client*, wl_resource*) {}
void ToplevelIgnoreResource(wl_client*, wl_resource*, wl_resource*) {}
void ToplevelIgnoreText(wl_client*, wl_resource*, const char*) {}
void ToplevelIgnoreMenu(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t, std::int32_t) {}
void ToplevelIgnoreMove(wl_client*, wl_resource*, wl_resource*, std::uint32_t) {}
void ToplevelIgnoreResize(wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {}
void ToplevelIgnoreSize(wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
const struct xdg_toplevel_interface kToplevel = {
    DestroyResource,      ToplevelIgnoreResource, ToplevelIgnoreText, ToplevelIgnoreText, ToplevelIgnoreMenu,
    ToplevelIgnoreMove,   ToplevelIgnoreResize,   ToplevelIgnoreSize, ToplevelIgnoreSize, ToplevelIgnore,
    ToplevelIgnore,       ToplevelSetFullscreen,  ToplevelIgnore,     ToplevelIgnore};

void XdgSurfaceGetToplevel(wl_client* client, wl_resource* xdgSurface, std::uint32_t id) {
  const ShellSurface& shell = ShellOf(xdgSurface);
  wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(xdgSurface), id);
  // Runs on the client's destroy request and also when the client disconnects, so `toplevels_`
  // holds live toplevels only.
  wl_resource_set_implementation(toplevel, &kToplevel, shell.compositor, [](wl_resource* resource) {
    std::erase_if(CompositorOf(resource).toplevels_,
                  [resource](const MiniCompositor::Toplevel& entry) { return entry.toplevel == resource; });
  });
  shell.compositor->toplevels_.push_back({toplevel, xdgSurface, shell.surface, nullptr, 0});
}
void XdgSurfaceIgnoreGeometry(wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void XdgSurfaceIgnoreAck(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_surface_interface kXdgSurface = {DestroyResource, XdgSurfaceGetToplevel, nullptr,
                                                  XdgSurfaceIgnoreGeometry, XdgSurfaceIgnoreAck};

void WmBaseGetXdgSurface(wl_client* client, wl_resource* wmBase, std::uint32_t id, wl_resource* surface) {
  wl_resource* xdgSurface = wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(wmBase), id);
  auto* self = static_cast<MiniCompositor*>(wl_resource_get_user_data(wmBase));
  // The resource owns its record: its destroy callback deletes it (libwayland-server's C interface).
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
  wl_resource_set_implementation(xdgSurface, &kXdgSurface, new ShellSurface{self, surface}, [](wl_resource* resource) {
    delete &ShellOf(resource);  // NOLINT(cppcoreguidelines-owning-memory): made above for this resource
  });
}
void WmBaseIgnoreSerial(wl_client*, wl_resource*, std::uint32_t) {}
const struct xdg_wm_base_interface kWmBase = {DestroyResource, nullptr, WmBaseGetXdgSurface, WmBaseIgnoreSerial};

const struct wl_output_interface kOutput = {DestroyResource};

}  // namespace

MiniCompositor::MiniCompositor(const std::string& runtimeFolder) {
  // Where libwayland-server makes its socket; the test has one thread.
  setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
  display_ = wl_display_create();
  const char* socket = wl_display_add_socket_auto(display_);
  // Without a socket no globals are made and Socket() stays empty, which is how a caller can tell.
  if (socket == nullptr) return;
  socket_ = socket;
  wl_display_init_shm(display_);
  wl_global_create(display_, &wl_compositor_interface, 4, this, [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* resource = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &kCompositor, data, nullptr);
  });
  wl_global_create(display_, &xdg_wm_base_interface, 1, this, [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource* resource = wl_resource_create(client, &xdg_wm_base_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &kWmBase, data, nullptr);
  });
}

MiniCompositor::~MiniCompositor() {
  // Clients go first, while the members still exist: the destroy callbacks of their resources
  // erase from `toplevels_` and from the outputs' lists.
  wl_display_destroy_clients(display_);
  wl_display_destroy(display_);
}

// Entries are never erased, so a number stays valid after its output is removed: the first output
// is 0, the second 1. The deque keeps `added` in place when more are pushed, which the global's
// data pointer relies on.
int MiniCompositor::AddOutput(std::int32_t width, std::int32_t height) {
  outputs_.push_back({this, nullptr, width, height, {}});
  Output& added = outputs_.back();
  added.global = wl_global_create(display_, &wl_output_interface, 3, &added,
                                  [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    Output& output = *static_cast<Output*>(data);
    wl_resource* resource = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, &kOutput, &output, [](wl_resource* gone) {
      std::erase(static_cast<Output*>(wl_resource_get_user_data(gone))->resources, gone);
    });
    // A client may bind the same output more than once; each bind adds a resource here, and its
    // destroy callback takes it out.
    output.resources.push_back(resource);
    wl_output_send_geometry(resource, 0, 0, 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "test", "test", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT, output.width, output.height, 60000);
    wl_output_send_scale(resource, 1);
    // Ends the group of events above; a client applies geometry, mode and scale together when it
    // arrives.
    wl_output_send_done(resource);
  });
  return static_cast<int>(outputs_.size()) - 1;
}

// Announces the removal but frees neither the global nor the entry, so a bind already on its way
// still finds its data. Call it once for a number. The client's resources stay listed until it
// releases them.
void MiniCompositor::RemoveOutput(int number) { wl_global_remove(outputs_[static_cast<std::size_t>(number)].global); }

bool MiniCompositor::ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  wl_event_loop* loop = wl_display_get_event_loop(display_);
  const auto until = std::chrono::steady_clock::now() + limit;
  // `done` is asked before the time, so a condition that already holds succeeds even with a limit
  // of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    wl_display_flush_clients(display_);
    // Waits at most 10 ms, so that `done` is asked again even if the client is silent, as when it
    // watches for a process to exit.
    wl_event_loop_dispatch(loop, 10);
  }
  // Sends what the last dispatch queued; otherwise the client would not see it until the next
  // call.
  wl_display_flush_clients(display_);
  return true;
}

// Compares resource pointers without following them. A toplevel that named no output counts
// nowhere, and one on a removed output still counts until the client destroys it or releases that
// output.
int MiniCompositor::ToplevelsOn(int number) const {
  const std::vector<wl_resource*>& resources = outputs_[static_cast<std::size_t>(number)].resources;
  return static_cast<int>(std::count_if(toplevels_.begin(), toplevels_.end(), [&](const Toplevel& toplevel) {
    return std::find(resources.begin(), resources.end(), toplevel.output) != resources.end();
  }));
}
