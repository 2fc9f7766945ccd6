.pragma library

// What a page shows, in window pixels, for the layout and focus checks of the view tests. Each check returns the
// faults it found as lines of text (empty: none), so that a test compares the list with [] and prints them all.

function isButton(item) {
	return item.autoRepeat !== undefined && item.checkable !== undefined && item.pressed !== undefined
}
// Text inputs and combo boxes.
function isField(item) {
	return (item.cursorPosition !== undefined && item.selectByMouse !== undefined)
	        || (item.displayText !== undefined && item.currentIndex !== undefined && item.popup !== undefined)
}
// An image that is no icon: a picture the page puts beside or under its content.
function isPicture(item) {
	return item.sourceSize !== undefined && item.fillMode !== undefined && item.status !== undefined
	        && item.width * item.height >= 64 * 64
}
function isText(item) {
	return item.truncated !== undefined && item.elide !== undefined && item.text !== undefined
	        && item.cursorPosition === undefined
}

function describe(item) {
	const name = item.objectName ? item.objectName : String(item).split("(")[0]
	const text = item.text !== undefined && String(item.text).length > 0 ? " \"" + String(item.text).slice(0, 30) + "\"" : ""
	return name + text
}

function opacityOf(item) {
	let opacity = 1
	for (let i = item; i; i = i.parent)
		opacity *= i.opacity
	return opacity
}

function intersect(a, b) {
	const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y)
	const right = Math.min(a.x + a.width, b.x + b.width), bottom = Math.min(a.y + a.height, b.y + b.height)
	return {x: x, y: y, width: Math.max(0, right - x), height: Math.max(0, bottom - y)}
}

// The part of the item the window shows: its box cut by every clipping ancestor (a scrolled list, a stack).
function shownRect(item) {
	let rect = item.mapToItem(null, 0, 0, item.width, item.height)
	for (let i = item.parent; i; i = i.parent)
		if (i.clip)
			rect = intersect(rect, i.mapToItem(null, 0, 0, i.width, i.height))
	return rect
}
// The box of a text's ink, not of the room it is given.
function textRect(item) {
	const width = Math.min(item.contentWidth, item.width), height = Math.min(item.contentHeight, item.height)
	let x = 0
	if (item.effectiveHorizontalAlignment === 4 /* AlignHCenter */)
		x = (item.width - width) / 2
	else if (item.effectiveHorizontalAlignment === 2 /* AlignRight */)
		x = item.width - width
	let y = 0
	if (item.verticalAlignment === 128 /* AlignVCenter */)
		y = (item.height - height) / 2
	else if (item.verticalAlignment === 64 /* AlignBottom */)
		y = item.height - height
	const box = item.mapToItem(null, x, y, width, height)
	return intersect(box, shownRect(item))
}

function isInside(child, parent) {
	for (let i = child; i; i = i.parent)
		if (i === parent)
			return true
	return false
}

// The items a window shows under root, by kind.
function collect(root) {
	const found = {buttons: [], fields: [], pictures: [], texts: []}
	const walk = function (item, inControl) {
		if (!item.visible || opacityOf(item) === 0)
			return
		const rect = shownRect(item)
		const shown = rect.width > 0 && rect.height > 0
		let control = inControl
		if (shown && !inControl) {
			if (isButton(item)) {
				found.buttons.push({item: item, rect: rect})
				control = true
			} else if (isField(item)) {
				found.fields.push({item: item, rect: rect})
				control = true
			} else if (isPicture(item)) {
				found.pictures.push({item: item, rect: rect})
			}
		}
		if (shown && isText(item) && item.text.length > 0)
			found.texts.push({item: item, rect: textRect(item), inControl: inControl})
		for (let i = 0; i < item.children.length; ++i)
			walk(item.children[i], control)
	}
	walk(root, false)
	return found
}

function overlaps(a, b) {
	const common = intersect(a, b)
	return common.width >= 1 && common.height >= 1
}
function rectText(rect) {
	return "(" + Math.round(rect.x) + "," + Math.round(rect.y) + " " + Math.round(rect.width) + "x"
	        + Math.round(rect.height) + ")"
}

// A page at the window's size: no field overlaps a picture or another field, no button lies under a picture or
// over a text of the page, every button and field lies inside the window (with clearance, that far from its
// edges, texts too) and no label is cut.
function layoutFaults(root, window, clearance) {
	const margin = clearance === undefined ? 0 : clearance
	const faults = []
	const shown = collect(root)
	const unrelated = function (a, b) { return !isInside(a.item, b.item) && !isInside(b.item, a.item) }
	for (let i = 0; i < shown.fields.length; ++i) {
		const field = shown.fields[i]
		for (let j = i + 1; j < shown.fields.length; ++j)
			if (unrelated(field, shown.fields[j]) && overlaps(field.rect, shown.fields[j].rect))
				faults.push(describe(field.item) + " overlaps " + describe(shown.fields[j].item))
		for (const picture of shown.pictures)
			if (unrelated(field, picture) && overlaps(field.rect, picture.rect))
				faults.push(describe(field.item) + " " + rectText(field.rect) + " overlaps the picture "
				            + describe(picture.item) + " " + rectText(picture.rect))
	}
	for (const button of shown.buttons) {
		for (const picture of shown.pictures)
			if (unrelated(button, picture) && overlaps(button.rect, picture.rect))
				faults.push(describe(button.item) + " " + rectText(button.rect) + " overlaps the picture "
				            + describe(picture.item) + " " + rectText(picture.rect))
		for (const text of shown.texts)
			if (!text.inControl && unrelated(button, text) && overlaps(button.rect, text.rect))
				faults.push(describe(button.item) + " " + rectText(button.rect) + " overlaps the text "
				            + describe(text.item) + " " + rectText(text.rect))
	}
	const outside = function (box) {
		return box.x < margin || box.y < margin || box.x + box.width > window.width - margin
		        || box.y + box.height > window.height - margin
	}
	// What shows of each control: a row that scrolls may hide part of one.
	for (const control of shown.buttons.concat(shown.fields)) {
		const box = control.rect
		if (outside(box))
			faults.push(describe(control.item) + " " + rectText(box) + " is not inside the window "
			            + window.width + "x" + window.height + (margin > 0 ? " by " + margin : ""))
	}
	if (margin > 0)
		for (const text of shown.texts)
			if (!text.inControl && outside(text.rect))
				faults.push("the text " + describe(text.item) + " " + rectText(text.rect) + " is not inside the window by "
				            + margin)
	for (const text of shown.texts)
		if (text.item.truncated)
			faults.push("the label " + describe(text.item) + " is cut")
	return faults
}

// The fields' backgrounds in a picture of the window: where a field shows, its own colour, not what lies behind.
function fieldColourFaults(root, image, pixel) {
	const faults = []
	for (const field of collect(root).fields) {
		const background = field.item.background
		if (!background || !background.visible || background.color === undefined || background.color.a === 0)
			continue
		const at = background.mapToItem(null, Math.min(6, background.width / 2), background.height / 2)
		const drawn = pixel(image, Math.round(at.x), Math.round(at.y))
		const expected = background.color
		const distance = Math.max(Math.abs(drawn.r - expected.r), Math.abs(drawn.g - expected.g),
		                          Math.abs(drawn.b - expected.b))
		if (distance > 3 / 255)
			faults.push(describe(field.item) + " shows " + drawn + " where its background is " + expected)
	}
	return faults
}

// Every text editor shown selects in these colours (the theme's), not in a default of Qt's.
function selectionColourFaults(root, selection, selectedText) {
	const faults = []
	const walk = function (item) {
		if (!item.visible)
			return
		if (item.selectionColor !== undefined && (String(item.selectionColor) !== String(selection)
		                                          || String(item.selectedTextColor) !== String(selectedText)))
			faults.push(describe(item) + " selects in " + item.selectionColor + " and " + item.selectedTextColor)
		for (let i = 0; i < item.children.length; ++i)
			walk(item.children[i])
	}
	walk(root)
	return faults
}

// Whether two pictures of the window differ anywhere over the rectangle (window pixels) or within three pixels
// around it: a focus mark is drawn there. Sampled on a grid fine enough for a border of one pixel.
function drawingDiffers(before, after, rect, pixel) {
	const step = Math.max(1, Math.ceil(Math.max(rect.width, rect.height) / 160))
	const left = Math.round(rect.x) - 3, top = Math.round(rect.y) - 3
	const right = Math.round(rect.x + rect.width) + 3, bottom = Math.round(rect.y + rect.height) + 3
	for (let y = top; y <= bottom; y += step)
		for (let x = left; x <= right; x += (y === top || y + step > bottom) ? 1 : step) {
			if (String(pixel(before, x, y)) !== String(pixel(after, x, y)))
				return true
		}
	// The outline itself, pixel by pixel: a border on a large item falls between the grid's points.
	for (let x = left; x <= right; ++x)
		for (const y of [top + 1, top + 2, top + 3, top + 4, bottom - 1, bottom - 2, bottom - 3, bottom - 4])
			if (String(pixel(before, x, y)) !== String(pixel(after, x, y)))
				return true
	for (let y = top; y <= bottom; ++y)
		for (const x of [left + 1, left + 2, left + 3, left + 4, right - 1, right - 2, right - 3, right - 4])
			if (String(pixel(before, x, y)) !== String(pixel(after, x, y)))
				return true
	return false
}
