.pragma library
.import QtQuick 2.15 as QtQuick
.import Kestrova 1.0 as Kestrova

// The views' shared functions: one instance per engine, imported as `Utils`. They keep no state (the style
// singleton is only looked up once).

// ---------------------------------------------------------------------------------------------------------------
// Sizes.

// The engine's DefaultStyle, looked up once: a lookup through the module costs more than the rest of a call,
// and the function runs in thousands of bindings.
let defaultStyle = null

// A design size (pixels of the 1512 x 1007 canvas) in pixels of this screen. Bindings that call it follow the
// screen ratio. A non-zero size never becomes 0, and halves round up.
function getSizeWithScreenRatio(size) {
	if (size == 0)
		return 0
	if (defaultStyle === null)
		defaultStyle = Kestrova.DefaultStyle
	const scaled = Math.round(size * defaultStyle.dp)
	return size > 0 ? Math.max(scaled, 1) : Math.min(scaled, -1)
}

// ---------------------------------------------------------------------------------------------------------------
// Items and keyboard focus.

// Whether parent is among child's ancestors; an item is not its own descendant.
function isDescendant(child, parent) {
	for (let item = child.parent; item; item = item.parent) {
		if (item === parent)
			return true
	}
	return false
}

// The first item of the focus chain inside item, or undefined.
function getFirstFocusableItemInItem(item) {
	const next = item.nextItemInFocusChain(true)
	return next && isDescendant(next, item) ? next : undefined
}

// The last visible item of the focus chain inside item, or undefined. The walk stops at the first hidden or outside
// item, and at an item that is its own successor.
function getLastFocusableItemInItem(item) {
	let next = item.nextItemInFocusChain(true)
	if (!next || !isDescendant(next, item))
		return undefined
	let current
	do {
		current = next
		next = current.nextItemInFocusChain(true)
	} while (next && isDescendant(next, item) && next.visible && next !== current)
	return current
}

// The focus given to item for a reason, by default the keyboard's, so that its ring shows when the keys brought it.
// Focus the item holds already gets no new focus event, so no new reason: it is dropped first.
function focusWithReason(item, reason) {
	const why = reason === undefined ? Qt.TabFocusReason : reason
	if (item.activeFocus && why !== Qt.OtherFocusReason)
		item.focus = false
	item.forceActiveFocus(why)
}

// An arrow key's move along a fixed table of targets: the focus goes to the target if it shows and takes input,
// and the key goes no further either way (never to a control's own choice).
function arrowFocusTo(target, event) {
	if (target && target.visible && target.enabled)
		target.forceActiveFocus(Qt.TabFocusReason)
	event.accepted = true
}

// Whether point (in source's coordinates) falls on target: left and top edges inside, right and bottom outside.
function pointIsInItem(source, target, point) {
	const mapped = source.mapToItem(target.parent, point.x, point.y)
	return mapped.x >= target.x && mapped.y >= target.y && mapped.x < target.x + target.width
	        && mapped.y < target.y + target.height
}

// Scrolls scrollItem as little as needed to show list's current item. A collapsed list (expanded false) counts as
// an item at its top.
function updatePosition(scrollItem, list) {
	if (scrollItem.height === 0)
		return
	let item = list.itemAtIndex(list.currentIndex)
	if (!item)
		item = list.currentItem
	if (!item)
		return
	let top = 0
	let bottom = 0
	if (list.expanded === undefined || list.expanded) {
		top = item.y
		if (list !== scrollItem)
			top += list.y
		if (list.headerHeight)
			top += list.headerHeight
		bottom = top + item.height
	}
	if (top < scrollItem.contentY)
		scrollItem.contentY = top
	else if (bottom > scrollItem.contentY + scrollItem.height)
		scrollItem.contentY = bottom - scrollItem.height
}

// The least scroll of a flickable that shows the item whole; the item's place is read in content (the flickable's
// content item, or an item laid at its origin).
function showInFlickable(flickable, content, item) {
	const top = item.mapToItem(content, 0, 0).y
	const bottom = top + item.height
	if (top < flickable.contentY)
		flickable.contentY = Math.max(0, top)
	else if (bottom > flickable.contentY + flickable.height)
		flickable.contentY = Math.max(0, Math.min(flickable.contentHeight - flickable.height, bottom - flickable.height))
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and text.

function runOnWindows() {
	const os = Qt.platform.os
	return os === "windows" || os === "winrt"
}

// A null or undefined searchStr counts as empty.
function startsWith(str, searchStr) {
	const prefix = searchStr === null || searchStr === undefined ? "" : String(searchStr)
	return String(str).substring(0, prefix.length) === prefix
}

// Percent escapes decoded as QUrl does for a local file: "%23" is "#", "%25" is "%". A run that is no valid UTF-8
// stays as written.
function decodePercentEscapes(text) {
	return text.replace(/(?:%[0-9A-Fa-f]{2})+/g, function (run) {
		try {
			return decodeURIComponent(run)
		} catch (error) {
			return run
		}
	})
}

// The local path of a "file:" URL (file:///home/a/b.wav gives /home/a/b.wav, C:/Users/a/b.wav on Windows);
// any other text comes back unchanged.
function getSystemPathFromUri(uri) {
	const text = String(uri)
	if (!startsWith(text, "file://"))
		return text
	const rest = decodePercentEscapes(text.substring(7))
	if (startsWith(rest, "/") && runOnWindows())
		return rest.substring(1)
	return rest
}

function capitalizeFirstLetter(str) {
	return str.charAt(0).toUpperCase() + str.slice(1)
}

// ---------------------------------------------------------------------------------------------------------------
// Lists and records.

// The index of the first element for which cb is true, or -1. The program's list models are read with getAt.
function findIndex(array, cb, context) {
	if (context)
		cb = cb.bind(context)
	const length = array.length
	if (length === undefined)
		return -1
	const useGetAt = array.getAt !== undefined
	for (let i = 0; i < length; ++i) {
		if (cb(useGetAt ? array.getAt(i) : array[i], i, array))
			return i
	}
	return -1
}

// A byte count with its unit, at most two decimals: 1536 gives "1.5KB"; nothing beyond "TB".
function formatSize(size) {
	let value = size === null || size === undefined ? 0 : size
	const units = ["B", "KB", "MB", "GB", "TB"]
	let unit = 0
	while (unit < units.length - 1 && value >= 1024) {
		value /= 1024
		++unit
	}
	return Math.round(value * 100) / 100 + units[unit]
}

// Two records with the same field names and loosely equal values, in any order. Fields that are objects are
// compared by identity; two empty records are not equal, nor is a record and null or undefined.
function equalObject(a, b) {
	if (a == b)
		return true
	if (a === null || a === undefined || b === null || b === undefined)
		return false
	let count = 0
	for (const key in a) {
		if (a[key] != b[key])
			return false
		++count
	}
	let otherCount = 0
	for (const key in b)
		++otherCount
	return count > 0 && count === otherCount
}

// The text of an emoji from the file name of its picture: code points in hexadecimal joined by "-" or "_"
// (1f469-200d-1f467.svg). A piece that does not start with a hexadecimal digit raises a RangeError.
function codepointFromFilename(filename) {
	const name = String(filename).split(".")[0]
	const codepoints = name.replace(/_/g, "-").split("-").map(function (piece) {
		return parseInt(piece, 16)
	})
	return String.fromCodePoint.apply(null, codepoints)
}

// ---------------------------------------------------------------------------------------------------------------
// Downloadable codecs.

// Asks to confirm the download of a codec plug-in, then keeps the window's loading popup up until the codec object
// reports its one outcome (downloadError, extractError or loaded) and shows it in an information popup. The
// callbacks are optional. A confirmation closed without an answer (Escape) counts as a cancel. The outcome handlers
// live for one attempt only, so a later attempt on the same codec reports once.
function openCodecOnlineInstallerDialog(mainWindow, coreObject, cancelCallBack, successCallBack, errorCallBack) {
	let decided = false
	function install() {
		function detach() {
			coreObject.loaded.disconnect(onLoaded)
			coreObject.extractError.disconnect(onExtractError)
			coreObject.downloadError.disconnect(onDownloadError)
		}
		function report(title, text, success, callBack) {
			detach()
			mainWindow.closeLoadingPopup()
			mainWindow.showInformationPopup(title, text, success)
			if (callBack)
				callBack()
		}
		function onLoaded(success) {
			if (success)
				report(qsTr("information_popup_success_title"), qsTr("information_popup_codec_install_success_text"),
				       true, successCallBack)
			else
				report(qsTr("information_popup_error_title"), qsTr("information_popup_codec_install_error_text"),
				       false, errorCallBack)
		}
		function onExtractError() {
			report(qsTr("information_popup_error_title"), qsTr("information_popup_codec_save_error_text"), false,
			       errorCallBack)
		}
		function onDownloadError() {
			report(qsTr("information_popup_error_title"), qsTr("information_popup_codec_download_error_text"), false,
			       errorCallBack)
		}
		coreObject.loaded.connect(onLoaded)
		coreObject.extractError.connect(onExtractError)
		coreObject.downloadError.connect(onDownloadError)
		mainWindow.showLoadingPopup(qsTr("loading_popup_codec_install_progress"), false, null)
		coreObject.downloadAndExtract()
	}
	function decide(confirmed) {
		if (decided)
			return
		decided = true
		if (confirmed)
			install()
		else if (cancelCallBack)
			cancelCallBack()
	}
	// One pass, so that a mime type holding "%2" is shown as it is.
	const values = {"1": capitalizeFirstLetter(String(coreObject.mimeType)), "2": String(coreObject.encoderDescription)}
	const details = qsTr("download_codec").replace(/%([12])/g, function (match, index) { return values[index] })
	// Every argument given: a window of another engine (the application's, after a restart) is called through its
	// meta-object, which takes no fewer; and its dialog's own signals answer too, since a function of this engine
	// may not run there.
	const popup = mainWindow.showConfirmationLambdaPopup("", qsTr("codec_install"), details, decide, "", "", null)
	if (popup && popup.accepted && popup.rejected) {
		popup.accepted.connect(function () { decide(true) })
		popup.rejected.connect(function () { decide(false) })
	}
	// The answer of a button comes before or just after the closing; whatever is left unanswered then is a cancel.
	// A window going away closes it too (its functions already gone): no answer then, nothing to show it in.
	if (popup && popup.closed)
		popup.closed.connect(function () {
			if (typeof mainWindow.showLoadingPopup === "function")
				Qt.callLater(decide, false)
		})
}

// ---------------------------------------------------------------------------------------------------------------
// Text.

// The text as rich text that shows exactly these characters: a label from a contact entry or a directory never
// becomes markup.
function escapeHtml(text) {
	return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
	                   .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

// ---------------------------------------------------------------------------------------------------------------
// Addresses.

// The party that a SIP address names, for telling whether two addresses reach the same one: the user, the host
// (in lower case) and the port, without the display name, the scheme, the parameters and the headers.
function sipParty(address) {
	let text = String(address ?? "").trim()
	// The URI's bracket is the last: a quoted display name may hold brackets of its own.
	const open = text.lastIndexOf("<")
	if (open !== -1) {
		const close = text.indexOf(">", open)
		text = text.substring(open + 1, close === -1 ? text.length : close)
	}
	text = text.trim().replace(/^sips?:/i, "").split(/[;?]/)[0]
	const at = text.lastIndexOf("@")
	return at === -1 ? text : text.substring(0, at) + "@" + text.substring(at + 1).toLowerCase()
}
