// X11 through xcb. Every request that can fail is read with its reply, so that an error (a window that went
// away meanwhile) comes back here and never reaches the event queue of whoever owns the connection. Property
// contents come from other programs: every length is checked before it is read.
#include <kvdesktop/desktop.hh>

#include <QRect>
#include <QSysInfo>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace kvdesktop::x11 {
namespace {

// Frees what xcb allocated.
template <class T>
struct Reply {
	T *reply = nullptr;
	xcb_generic_error_t *error = nullptr;
	Reply() = default;
	Reply(const Reply &) = delete;
	Reply &operator=(const Reply &) = delete;
	~Reply() {
		std::free(reply);
		std::free(error);
	}
	explicit operator bool() const {
		return reply && !error;
	}
	T *operator->() const {
		return reply;
	}
};

// A window manager lists far fewer clients; the bound only stops a corrupt property.
constexpr uint32_t MaxClients = 65536;
// Icons above this side are not icons; the bound keeps a hostile property from asking for gigabytes.
constexpr uint32_t MaxIconSide = 1024;
// _NET_WM_ICON is read up to this many 32-bit values (several sizes of one icon fit easily).
constexpr uint32_t MaxIconValues = 4u * 1024u * 1024u;
// A title of 1023 UTF-16 units takes at most 3 bytes a unit in UTF-8.
constexpr uint32_t TitleValues = (MaxTitleLength * 3 + 3) / 4 + 1;
// Nesting of frames around a client; real window managers use one to three levels.
constexpr int MaxFrameDepth = 32;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
	Reply<xcb_intern_atom_reply_t> r;
	r.reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), &r.error);
	return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms {
	xcb_atom_t clientList, wmName, utf8, wmState, wmIcon;
	explicit Atoms(xcb_connection_t *c)
	    : clientList(atom(c, "_NET_CLIENT_LIST")), wmName(atom(c, "_NET_WM_NAME")), utf8(atom(c, "UTF8_STRING")),
	      wmState(atom(c, "WM_STATE")), wmIcon(atom(c, "_NET_WM_ICON")) {
	}
};

bool validWindow(WindowHandle handle) {
	return handle != 0 && handle <= 0xffffffffu;
}

// The 32-bit values of a format-32 property, or nothing when it is absent or of another format.
std::optional<std::vector<uint32_t>> cardinals(Reply<xcb_get_property_reply_t> &r) {
	if (!r || r->format != 32 || r->type == XCB_ATOM_NONE) return std::nullopt;
	const int bytes = xcb_get_property_value_length(r.reply);
	if (bytes < 0 || bytes % 4) return std::nullopt;
	std::vector<uint32_t> values(size_t(bytes) / 4);
	if (!values.empty()) std::memcpy(values.data(), xcb_get_property_value(r.reply), size_t(bytes));
	return values;
}

QString text(Reply<xcb_get_property_reply_t> &r) {
	if (!r || r->format != 8 || r->type == XCB_ATOM_NONE) return QString();
	const int length = xcb_get_property_value_length(r.reply);
	if (length <= 0) return QString();
	const char *data = static_cast<const char *>(xcb_get_property_value(r.reply));
	// STRING is Latin-1; anything else (UTF8_STRING, and COMPOUND_TEXT, mostly ASCII) is read as UTF-8.
	QString title = r->type == XCB_ATOM_STRING ? QString::fromLatin1(data, length) : QString::fromUtf8(data, length);
	return title.left(MaxTitleLength);
}

std::vector<xcb_window_t> roots(xcb_connection_t *c) {
	std::vector<xcb_window_t> list;
	for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
		list.push_back(it.data->root);
	return list;
}

// The clients the window manager manages, or, without one, the children of the root in stacking order.
std::vector<xcb_window_t> topLevels(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms) {
	std::vector<xcb_window_t> windows;
	if (atoms.clientList != XCB_ATOM_NONE) {
		Reply<xcb_get_property_reply_t> r;
		r.reply = xcb_get_property_reply(
		    c, xcb_get_property(c, 0, root, atoms.clientList, XCB_ATOM_WINDOW, 0, MaxClients), &r.error);
		if (auto values = cardinals(r); values && r->type == XCB_ATOM_WINDOW) {
			windows.assign(values->begin(), values->end());
			return windows;
		}
	}
	Reply<xcb_query_tree_reply_t> tree;
	tree.reply = xcb_query_tree_reply(c, xcb_query_tree(c, root), &tree.error);
	if (!tree) return windows;
	const xcb_window_t *children = xcb_query_tree_children(tree.reply);
	const int count = xcb_query_tree_children_length(tree.reply);
	windows.assign(children, children + std::max(count, 0));
	return windows;
}

// The ancestor of the window that is a child of its root: the frame a window manager adds, or the window.
std::optional<xcb_window_t> frameOf(xcb_connection_t *c, xcb_window_t window) {
	xcb_window_t current = window;
	for (int depth = 0; depth < MaxFrameDepth; ++depth) {
		Reply<xcb_query_tree_reply_t> tree;
		tree.reply = xcb_query_tree_reply(c, xcb_query_tree(c, current), &tree.error);
		if (!tree) return std::nullopt;
		if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return current;
		current = tree->parent;
	}
	return std::nullopt;
}

struct VisualFormat {
	uint8_t depth = 0;
	uint8_t bitsPerPixel = 0;
	const xcb_visualtype_t *visual = nullptr;
};

VisualFormat visualFormat(xcb_connection_t *c, xcb_visualid_t id) {
	VisualFormat format;
	const xcb_setup_t *setup = xcb_get_setup(c);
	for (auto screen = xcb_setup_roots_iterator(setup); screen.rem && !format.visual; xcb_screen_next(&screen))
		for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem && !format.visual;
		     xcb_depth_next(&depth))
			for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
				if (visual.data->visual_id == id) {
					format.depth = depth.data->depth;
					format.visual = visual.data;
					break;
				}
	for (auto pf = xcb_setup_pixmap_formats_iterator(setup); pf.rem; xcb_format_next(&pf))
		if (pf.data->depth == format.depth) format.bitsPerPixel = pf.data->bits_per_pixel;
	return format;
}

} // namespace

QList<WindowRow> listWindows(xcb_connection_t *c) {
	QList<WindowRow> rows;
	if (!c || xcb_connection_has_error(c)) return rows;
	const Atoms atoms(c);
	for (const xcb_window_t root : roots(c)) {
		const std::vector<xcb_window_t> windows = topLevels(c, root, atoms);
		// All requests first, then the replies: one round trip for the whole list.
		struct Pending {
			xcb_get_window_attributes_cookie_t attributes;
			xcb_get_property_cookie_t netName, name, state;
		};
		std::vector<Pending> pending;
		pending.reserve(windows.size());
		for (const xcb_window_t w : windows)
			pending.push_back({xcb_get_window_attributes(c, w),
			                   xcb_get_property(c, 0, w, atoms.wmName, atoms.utf8, 0, TitleValues),
			                   xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, TitleValues),
			                   xcb_get_property(c, 0, w, atoms.wmState, atoms.wmState, 0, 1)});
		for (size_t i = 0; i < windows.size(); ++i) {
			Reply<xcb_get_window_attributes_reply_t> attributes;
			attributes.reply = xcb_get_window_attributes_reply(c, pending[i].attributes, &attributes.error);
			Reply<xcb_get_property_reply_t> netName, name, state;
			netName.reply = xcb_get_property_reply(c, pending[i].netName, &netName.error);
			name.reply = xcb_get_property_reply(c, pending[i].name, &name.error);
			state.reply = xcb_get_property_reply(c, pending[i].state, &state.error);
			if (!attributes || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) continue;
			// A minimised client is unmapped by its window manager, yet still a window of the desktop.
			const auto wmState = cardinals(state);
			const bool iconic = wmState && !wmState->empty() && wmState->front() == 3;
			if (attributes->map_state != XCB_MAP_STATE_VIEWABLE && !iconic) continue;
			QString title = text(netName);
			if (title.isEmpty()) title = text(name);
			if (title.isEmpty()) continue;
			rows.append({title, WindowHandle(windows[i])});
		}
	}
	return rows;
}

QImage windowIcon(xcb_connection_t *c, WindowHandle handle) {
	if (!c || xcb_connection_has_error(c) || !validWindow(handle)) return QImage();
	const xcb_atom_t iconAtom = atom(c, "_NET_WM_ICON");
	if (iconAtom == XCB_ATOM_NONE) return QImage();
	Reply<xcb_get_property_reply_t> r;
	r.reply = xcb_get_property_reply(
	    c, xcb_get_property(c, 0, xcb_window_t(handle), iconAtom, XCB_ATOM_CARDINAL, 0, MaxIconValues), &r.error);
	const auto values = cardinals(r);
	if (!values) return QImage();
	// Entries of width, height and width x height ARGB values; the largest valid one wins.
	size_t best = 0, bestWidth = 0, bestHeight = 0;
	for (size_t at = 0; values->size() - at >= 2;) {
		const uint32_t width = (*values)[at], height = (*values)[at + 1];
		if (width == 0 || height == 0 || width > MaxIconSide || height > MaxIconSide) break;
		const size_t pixels = size_t(width) * height;
		if (values->size() - at - 2 < pixels) break;
		if (pixels > bestWidth * bestHeight) best = at + 2, bestWidth = width, bestHeight = height;
		at += 2 + pixels;
	}
	if (bestWidth == 0) return QImage();
	QImage icon(int(bestWidth), int(bestHeight), QImage::Format_ARGB32);
	if (icon.isNull()) return QImage();
	for (size_t y = 0; y < bestHeight; ++y) {
		auto *line = reinterpret_cast<QRgb *>(icon.scanLine(int(y)));
		for (size_t x = 0; x < bestWidth; ++x)
			line[x] = QRgb((*values)[best + y * bestWidth + x]);
	}
	return icon;
}

Capture captureWindow(xcb_connection_t *c, WindowHandle handle) {
	Capture capture;
	if (!c || xcb_connection_has_error(c) || !validWindow(handle)) {
		capture.failure = QStringLiteral("Cannot get window size");
		return capture;
	}
	const auto frame = frameOf(c, xcb_window_t(handle));
	Reply<xcb_get_geometry_reply_t> geometry;
	Reply<xcb_get_window_attributes_reply_t> attributes;
	if (frame) {
		geometry.reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, *frame), &geometry.error);
		attributes.reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *frame), &attributes.error);
	}
	if (!frame || !geometry || !attributes || geometry->width == 0 || geometry->height == 0) {
		capture.failure = QStringLiteral("Cannot get window size");
		return capture;
	}
	if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
		capture.failure = QStringLiteral("Window is not viewable.");
		return capture;
	}
	const VisualFormat format = visualFormat(c, attributes->visual);
	const bool rgb = format.visual && format.bitsPerPixel == 32 && (format.depth == 24 || format.depth == 32) &&
	                 format.visual->red_mask == 0xff0000 && format.visual->green_mask == 0xff00 &&
	                 format.visual->blue_mask == 0xff;
	if (!rgb || xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
	    QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
		capture.failure = QStringLiteral("Unsupported pixel format.");
		return capture;
	}

	// Only the part on screen can be read; the rest of the picture stays black.
	Reply<xcb_translate_coordinates_reply_t> origin;
	origin.reply = xcb_translate_coordinates_reply(
	    c, xcb_translate_coordinates(c, *frame, geometry->root, 0, 0), &origin.error);
	Reply<xcb_get_geometry_reply_t> rootGeometry;
	rootGeometry.reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, geometry->root), &rootGeometry.error);
	if (!origin || !rootGeometry) {
		capture.failure = QStringLiteral("Cannot get window size");
		return capture;
	}
	const QRect window(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
	const QRect visible = window.intersected(QRect(0, 0, rootGeometry->width, rootGeometry->height));

	QImage image(geometry->width, geometry->height,
	             format.depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
	if (image.isNull()) {
		capture.failure = QStringLiteral("Cannot allocate the picture.");
		return capture;
	}
	image.fill(Qt::black);
	if (!visible.isEmpty()) {
		const QPoint at = visible.topLeft() - window.topLeft();
		Reply<xcb_get_image_reply_t> pixels;
		pixels.reply = xcb_get_image_reply(
		    c,
		    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, *frame, int16_t(at.x()), int16_t(at.y()),
		                  uint16_t(visible.width()), uint16_t(visible.height()), ~0u),
		    &pixels.error);
		if (!pixels) {
			capture.failure = QStringLiteral("GetImage failed.");
			return capture;
		}
		const size_t stride = size_t(visible.width()) * 4;
		const int length = xcb_get_image_data_length(pixels.reply);
		if (length < 0 || size_t(length) < stride * size_t(visible.height())) {
			capture.failure = QStringLiteral("GetImage failed.");
			return capture;
		}
		const uint8_t *data = xcb_get_image_data(pixels.reply);
		for (int y = 0; y < visible.height(); ++y) {
			auto *line = reinterpret_cast<QRgb *>(image.scanLine(at.y() + y)) + at.x();
			std::memcpy(line, data + size_t(y) * stride, stride);
			// Depth 24 leaves the top byte undefined; the picture is opaque.
			if (format.depth == 24)
				for (int x = 0; x < visible.width(); ++x) line[x] |= 0xff000000u;
		}
	}
	capture.image = image;
	return capture;
}

bool setBackground(xcb_connection_t *c, WindowHandle handle, QRgb colour) {
	if (!c || !validWindow(handle)) return false;
	Reply<xcb_get_geometry_reply_t> geometry;
	geometry.reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(handle)), &geometry.error);
	if (!geometry) return false;
	// A true-colour visual, eight bits a channel; with 32 bits its alpha is the top byte.
	uint32_t pixel = colour & 0xffffffu;
	if (geometry->depth == 32) pixel |= 0xff000000u;
	else if (geometry->depth != 24) return false;
	xcb_generic_error_t *error =
	    xcb_request_check(c, xcb_change_window_attributes_checked(c, xcb_window_t(handle), XCB_CW_BACK_PIXEL, &pixel));
	const bool failed = error != nullptr;
	std::free(error);
	return !failed;
}

} // namespace kvdesktop::x11
