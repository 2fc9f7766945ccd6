/* An X client for the desktop tests.
 *   (no argument)  top-level windows of known titles, colours and icons; prints "ready <first id> <second id>"
 *                  once they are on screen, and exits when its input closes.
 *   tray           a system tray as far as programs can tell: owns the tray selection of screen 0 and announces
 *                  it; docks nothing. Prints "ready", exits when its input closes.
 *   state <title>  prints "viewable", "unmapped" or "none" for the top-level windows of that title.
 *   close <title>  asks the viewable top-level window of that title to close, as a window manager's close
 *                  button does (WM_DELETE_WINDOW); exits with 1 when there is none. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t *c, const char *name) {
	xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
	xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
	free(r);
	return a;
}

static xcb_window_t window(xcb_connection_t *c, xcb_screen_t *s, int x, uint32_t colour, const char *title, int map) {
	xcb_window_t w = xcb_generate_id(c);
	uint32_t values[] = {colour};
	xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, (int16_t)x, 10, 120, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
	                  s->root_visual, XCB_CW_BACK_PIXEL, values);
	if (title)
		xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
		                    (uint32_t)strlen(title), title);
	if (map) xcb_map_window(c, w);
	return w;
}

/* The title of a window (_NET_WM_NAME, else WM_NAME) into buffer; 0 when it has none. */
static int title(xcb_connection_t *c, xcb_window_t w, char *buffer, size_t size) {
	const xcb_atom_t names[] = {atom(c, "_NET_WM_NAME"), XCB_ATOM_WM_NAME};
	for (int i = 0; i < 2; ++i) {
		xcb_get_property_reply_t *r =
		    xcb_get_property_reply(c, xcb_get_property(c, 0, w, names[i], XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), NULL);
		if (!r) continue;
		const int length = xcb_get_property_value_length(r);
		if (r->format == 8 && length > 0 && (size_t)length < size) {
			memcpy(buffer, xcb_get_property_value(r), (size_t)length);
			buffer[length] = 0;
			free(r);
			return 1;
		}
		free(r);
	}
	return 0;
}

/* The top-level window of that title, preferring a viewable one; its map state through viewable. */
static xcb_window_t find(xcb_connection_t *c, xcb_screen_t *s, const char *wanted, int *viewable) {
	xcb_window_t found = XCB_WINDOW_NONE;
	*viewable = 0;
	xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, s->root), NULL);
	if (!tree) return found;
	xcb_window_t *children = xcb_query_tree_children(tree);
	for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
		char name[512];
		if (!title(c, children[i], name, sizeof name) || strcmp(name, wanted) != 0) continue;
		xcb_get_window_attributes_reply_t *a =
		    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), NULL);
		const int shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
		free(a);
		if (found == XCB_WINDOW_NONE || (shown && !*viewable)) found = children[i], *viewable = shown;
	}
	free(tree);
	return found;
}

static int tray(xcb_connection_t *c, xcb_screen_t *s) {
	xcb_window_t owner = xcb_generate_id(c);
	xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, s->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
	                  XCB_COPY_FROM_PARENT, 0, NULL);
	const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S0");
	xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
	xcb_get_selection_owner_reply_t *r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), NULL);
	const int owned = r && r->owner == owner;
	free(r);
	if (!owned) return 1;
	/* The announcement a tray makes when it starts (the MANAGER message to the root window). */
	xcb_client_message_event_t manager = {0};
	manager.response_type = XCB_CLIENT_MESSAGE;
	manager.format = 32;
	manager.window = s->root;
	manager.type = atom(c, "MANAGER");
	manager.data.data32[0] = XCB_CURRENT_TIME;
	manager.data.data32[1] = selection;
	manager.data.data32[2] = owner;
	xcb_send_event(c, 0, s->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, (const char *)&manager);
	free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
	printf("ready\n");
	fflush(stdout);
	while (getchar() != EOF) {
	}
	xcb_disconnect(c);
	return 0;
}

static int state(xcb_connection_t *c, xcb_screen_t *s, const char *wanted) {
	int viewable = 0;
	const xcb_window_t w = find(c, s, wanted, &viewable);
	printf("%s\n", w == XCB_WINDOW_NONE ? "none" : viewable ? "viewable" : "unmapped");
	xcb_disconnect(c);
	return 0;
}

static int closeWindow(xcb_connection_t *c, xcb_screen_t *s, const char *wanted) {
	int viewable = 0;
	const xcb_window_t w = find(c, s, wanted, &viewable);
	if (w == XCB_WINDOW_NONE || !viewable) return 1;
	xcb_client_message_event_t close = {0};
	close.response_type = XCB_CLIENT_MESSAGE;
	close.format = 32;
	close.window = w;
	close.type = atom(c, "WM_PROTOCOLS");
	close.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
	close.data.data32[1] = XCB_CURRENT_TIME;
	xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, (const char *)&close);
	free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
	xcb_disconnect(c);
	return 0;
}

int main(int argc, char **argv) {
	xcb_connection_t *c = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(c)) return 1;
	xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
	if (argc == 2 && strcmp(argv[1], "tray") == 0) return tray(c, s);
	if (argc == 3 && strcmp(argv[1], "state") == 0) return state(c, s, argv[2]);
	if (argc == 3 && strcmp(argv[1], "close") == 0) return closeWindow(c, s, argv[2]);

	xcb_window_t one = window(c, s, 0, 0xff0000, "Kestrova test window one", 1);
	xcb_window_t two = window(c, s, 130, 0x0000ff, "Kestrova test window two", 1);
	window(c, s, 260, 0x00ff00, "Kestrova hidden window", 0);
	window(c, s, 390, 0x00ff00, NULL, 1);
	char longTitle[2001];
	memset(longTitle, 'x', 2000);
	longTitle[2000] = 0;
	window(c, s, 520, 0x00ff00, longTitle, 1);

	/* Icons of the first window: 2 x 2 and 3 x 3, then a truncated entry that must be ignored. */
	uint32_t icon[2 + 4 + 2 + 9 + 2 + 1];
	uint32_t *p = icon;
	*p++ = 2, *p++ = 2;
	for (int i = 0; i < 4; ++i) *p++ = 0xff00ff00;
	*p++ = 3, *p++ = 3;
	for (int i = 0; i < 9; ++i) *p++ = 0x80ff0000;
	*p++ = 1000, *p++ = 1000, *p++ = 0;
	xcb_change_property(c, XCB_PROP_MODE_REPLACE, one, atom(c, "_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
	                    (uint32_t)(p - icon), icon);

	/* A round trip: once it returns, the server has mapped and painted everything. */
	free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
	printf("ready %u %u\n", one, two);
	fflush(stdout);
	while (getchar() != EOF) {
	}
	xcb_disconnect(c);
	return 0;
}
