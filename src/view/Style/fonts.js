.pragma library

// Fonts by their parts, each made once per engine. Qt.font reads every font property of its argument by name, which
// costs more than laying out a short label; views ask for a handful of distinct fonts, so bindings that make a font
// (a button's label, say) take it from here. A value read from here is assigned, never changed in place.

const made = new Map()
// Far more than views use; past it the fonts are made afresh.
const limit = 256

function font(family, pixelSize, weight, capitalization, underline) {
	const key = family + "\n" + pixelSize + "\n" + weight + "\n" + capitalization + "\n" + underline
	let value = made.get(key)
	if (value === undefined) {
		value = Qt.font({family: family, pixelSize: pixelSize, weight: weight, capitalization: capitalization,
		                 underline: underline})
		if (made.size >= limit)
			made.clear()
		made.set(key, value)
	}
	return value
}
