// Times a program's start from the X server's side, the same way for any program: it connects to the display,
// listens to the root window's children, then forks and, just before exec, takes the start time. Everything after
// comes from X events as they arrive (no polling): the first top-level window mapped (MapNotify, not
// override-redirect), then every damage of that window (XDamage, one report per damage since the last one was
// taken). A damage object made on a mapped window reports the whole window at once (the server's, not the
// program's, as it stands when the watch begins): that first report is skipped, however late it comes under load. From the program's first frame on, the window has settled once it goes QUIET ms without damage: its
// settle time is its last damage before. Frames: the program's bursts of damage (reports closer than 5 ms apart
// are one frame) between map and settle.
//   kvbench-windowwatch [--quiet MS] [--timeout S] [--log FILE] [--trace] [--frames DIR] -- COMMAND [ARG...]
// Prints "start <epoch ms> mapped <ms> settled <ms> frames <n> damages <n>", then stops the program (SIGTERM to
// its process group, SIGKILL 10 s later) and exits 0; exit 1 when no window was mapped or none settled in time.
// The command's output goes to FILE (default /dev/null), so a bench can read the program's own stamps. --trace
// prints every map and damage on stderr as it comes; --frames writes the window as it is at each damage report,
// DIR/frame-<ms>.ppm (slows what it watches: to see what changes, not to time it).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long nowMs() {
	using namespace std::chrono;
	return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

long long monoMs() {
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

pid_t child = -1;

void stopChild() {
	if (child <= 0) return;
	kill(-child, SIGTERM);
	for (int i = 0; i < 1000; ++i) {
		if (waitpid(child, nullptr, WNOHANG) == child) {
			child = -1;
			return;
		}
		usleep(10000);
	}
	kill(-child, SIGKILL);
	waitpid(child, nullptr, 0);
	child = -1;
}

// The window's pixels (a 24-bit visual: 32 bits a pixel, blue first) as a binary PPM.
void writeFrame(xcb_connection_t *connection, xcb_window_t window, const std::string &path) {
	xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
	if (!geometry) return;
	const int width = geometry->width, height = geometry->height;
	std::free(geometry);
	xcb_get_image_reply_t *image = xcb_get_image_reply(
	    connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
	if (!image) return;
	const uint8_t *data = xcb_get_image_data(image);
	if (FILE *out = std::fopen(path.c_str(), "wb")) {
		std::fprintf(out, "P6\n%d %d\n255\n", width, height);
		if (xcb_get_image_data_length(image) >= width * height * 4)
			for (int i = 0; i < width * height; ++i) {
				const uint8_t rgb[3] = {data[4 * i + 2], data[4 * i + 1], data[4 * i]};
				std::fwrite(rgb, 1, 3, out);
			}
		std::fclose(out);
	}
	std::free(image);
}

int usage() {
	std::fprintf(stderr, "usage: kvbench-windowwatch [--quiet MS] [--timeout S] [--log FILE] [--trace] [--frames DIR] -- COMMAND [ARG...]\n");
	return 2;
}

} // namespace

int main(int argc, char *argv[]) {
	int quiet = 400;
	int timeout = 30;
	std::string log = "/dev/null";
	bool trace = false;
	std::string framesDir;
	int first = 1;
	for (; first < argc; ++first) {
		const std::string arg = argv[first];
		if (arg == "--") {
			++first;
			break;
		}
		if (arg == "--trace") {
			trace = true;
			continue;
		}
		if (first + 1 >= argc) return usage();
		if (arg == "--quiet") quiet = std::atoi(argv[++first]);
		else if (arg == "--timeout") timeout = std::atoi(argv[++first]);
		else if (arg == "--log") log = argv[++first];
		else if (arg == "--frames") framesDir = argv[++first];
		else return usage();
	}
	if (first >= argc || quiet <= 0 || timeout <= 0) return usage();

	int screenNumber = 0;
	xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
	if (xcb_connection_has_error(connection)) {
		std::fprintf(stderr, "kvbench-windowwatch: cannot open the display\n");
		return 1;
	}
	const xcb_query_extension_reply_t *damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
	if (!damageExtension || !damageExtension->present) {
		std::fprintf(stderr, "kvbench-windowwatch: the display has no DAMAGE extension\n");
		return 1;
	}
	std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
	xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
	for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
	const xcb_window_t root = screens.data->root;
	const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
	xcb_void_cookie_t selected = xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
	if (xcb_generic_error_t *error = xcb_request_check(connection, selected)) {
		std::fprintf(stderr, "kvbench-windowwatch: cannot listen to the root window (%d)\n", error->error_code);
		std::free(error);
		return 1;
	}

	const long long start = nowMs();
	const long long startMono = monoMs();
	child = fork();
	if (child < 0) return 1;
	if (child == 0) {
		setpgid(0, 0);
		const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (out >= 0) {
			dup2(out, 1);
			dup2(out, 2);
			close(out);
		}
		execvp(argv[first], argv + first);
		std::fprintf(stderr, "kvbench-windowwatch: cannot run %s: %s\n", argv[first], std::strerror(errno));
		_exit(127);
	}
	setpgid(child, child);

	const int damageEvent = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
	xcb_window_t window = XCB_NONE;
	xcb_damage_damage_t damage = XCB_NONE;
	long long mapped = -1, lastDamage = -1, lastFrame = -1;
	bool creationReport = true;
	int frames = 0, damages = 0;
	const long long deadline = startMono + timeout * 1000LL;
	pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
	bool settled = false;
	while (!settled) {
		while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
			const int type = event->response_type & 0x7f;
			const long long at = monoMs() - startMono;
			if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
				auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
				if (trace)
					std::fprintf(stderr, "%6lld map 0x%x%s\n", at, map->window,
					             map->override_redirect ? " (override-redirect)" : "");
				if (!map->override_redirect) {
					window = map->window;
					mapped = at;
					damage = xcb_generate_id(connection);
					xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
					xcb_flush(connection);
				}
			} else if (type == damageEvent && damage != XCB_NONE) {
				auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
				if (notify->damage == damage) {
					// Taken, so that the next damage reports again.
					xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
					xcb_flush(connection);
					if (creationReport) {
						creationReport = false;
						if (trace) std::fprintf(stderr, "%6lld damage at the watch's start, skipped\n", at);
						std::free(event);
						continue;
					}
					++damages;
					if (trace)
						std::fprintf(stderr, "%6lld damage %dx%d+%d+%d\n", at, notify->area.width, notify->area.height,
						             notify->area.x, notify->area.y);
					if (lastFrame < 0 || at - lastDamage > 5) ++frames, lastFrame = at;
					if (!framesDir.empty()) writeFrame(connection, window, framesDir + "/frame-" + std::to_string(at) + ".ppm");
					lastDamage = at;
				}
			} else if (type == XCB_DESTROY_NOTIFY && window != XCB_NONE &&
			           reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == window) {
				std::free(event);
				std::fprintf(stderr, "kvbench-windowwatch: the window closed before it settled\n");
				stopChild();
				return 1;
			}
			std::free(event);
		}
		if (xcb_connection_has_error(connection)) break;
		const long long now = monoMs() - startMono;
		if (lastDamage >= 0 && now - lastDamage >= quiet) {
			settled = true;
			break;
		}
		if (startMono + now >= deadline) break;
		int wait = static_cast<int>(deadline - startMono - now);
		if (lastDamage >= 0) wait = std::min<long long>(wait, quiet - (now - lastDamage));
		if (wait < 1) wait = 1;
		// Waits for the next event, or for the quiet time to pass.
		poll(&descriptor, 1, wait);
		if (waitpid(child, nullptr, WNOHANG) == child) {
			child = -1;
			if (mapped < 0) break;
		}
	}
	stopChild();
	if (!settled) {
		std::fprintf(stderr, "kvbench-windowwatch: %s within %d s\n", mapped < 0 ? "no window mapped" : "not settled",
		             timeout);
		return 1;
	}
	std::printf("start %lld mapped %lld settled %lld frames %d damages %d\n", start, mapped, lastDamage, frames,
	            damages);
	return 0;
}
