// Win32: the top-level windows, their class icons and PrintWindow captures.
#include <kvdesktop/desktop.hh>

#include <windows.h>

// Older SDK headers lack it; the system has understood it since Windows 8.1.
#ifndef PW_RENDERFULLCONTENT
#define PW_RENDERFULLCONTENT 0x00000002
#endif

namespace kvdesktop {
namespace {

// EnumWindows calls this for each top-level window, with list carrying the address of the caller's
// QList; hidden and untitled windows add no row.
BOOL CALLBACK addWindow(HWND window, LPARAM list) {
	wchar_t title[1024];
	GetWindowTextW(window, title, 1024);
	const int length = GetWindowTextLengthW(window);
	if (IsWindowVisible(window) && length != 0)
		reinterpret_cast<QList<WindowRow> *>(list)->append(
		    {QString::fromWCharArray(title).left(MaxTitleLength), WindowHandle(reinterpret_cast<quintptr>(window))});
	// FALSE would end the enumeration, so a skipped window returns TRUE as well.
	return TRUE;
}

HWND toHwnd(WindowHandle handle) {
	return reinterpret_cast<HWND>(quintptr(handle));
}

Capture failed(const char *text) {
	return {QImage(), QString::fromLatin1(text)};
}

} // namespace

QList<WindowRow> listWindows() {
	QList<WindowRow> rows;
	// EnumWindows returns only after the last callback, so the address of this local list stays
	// valid throughout.
	EnumWindows(addWindow, reinterpret_cast<LPARAM>(&rows));
	return rows;
}

QImage windowIcon(WindowHandle handle) {
	// The icon belongs to the window class, so it is not destroyed here; the QImage holds its own
	// pixels.
	return QImage::fromHICON(reinterpret_cast<HICON>(GetClassLongPtrW(toHwnd(handle), GCLP_HICON)));
}

Capture captureWindow(WindowHandle handle) {
	const HWND window = toHwnd(handle);
	RECT rect;
	if (!GetWindowRect(window, &rect)) return failed("Cannot get window size");
	HDC windowContext = GetDC(window);
	if (!windowContext) return failed("GetDC failed.");
	HDC memoryContext = CreateCompatibleDC(windowContext);
	if (!memoryContext) {
		ReleaseDC(window, windowContext);
		return failed("CreateCompatibleDC failed.");
	}
	// Made from the window's context, because a new memory context holds a monochrome bitmap and
	// one compatible with that would lose the colours. Edges at 100 and 900 give a width of 800.
	HBITMAP bitmap = CreateCompatibleBitmap(windowContext, rect.right - rect.left, rect.bottom - rect.top);
	if (!bitmap) {
		DeleteDC(memoryContext);
		ReleaseDC(window, windowContext);
		return failed("CreateCompatibleBitmap failed.");
	}
	const HGDIOBJ previous = SelectObject(memoryContext, bitmap);
	auto cleanUp = [&]() {
		if (previous) SelectObject(memoryContext, previous); // the bitmap is deleted only once deselected
		DeleteObject(bitmap);
		DeleteDC(memoryContext);
		ReleaseDC(window, windowContext);
	};
	if (!previous) {
		cleanUp();
		return failed("SelectObject failed.");
	}
	if (!PrintWindow(window, memoryContext, PW_RENDERFULLCONTENT)) {
		cleanUp();
		return failed("PrintWindow failed.");
	}
	// fromHBITMAP copies the pixels, so the image outlives the bitmap that cleanUp deletes next.
	Capture capture{QImage::fromHBITMAP(bitmap), QString()};
	cleanUp();
	return capture;
}

} // namespace kvdesktop
