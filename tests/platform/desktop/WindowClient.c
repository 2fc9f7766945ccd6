/* An X client for the desktop tests: top-level windows of known titles, colours and icons.
 * Prints "ready <first id> <second id>" once they are on screen, and exits when its input closes. */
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

int main(void) {
	xcb_connection_t *c = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(c)) return 1;
	xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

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
