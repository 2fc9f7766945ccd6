import QtQuick as Quick

// A clipped, vertically scrolling area whose content size follows the items put into it. No scroll bar of its
// own: users attach the module's ScrollBar.
Quick.Flickable {
	id: mainItem

	width: parent ? parent.width : 0
	// The extent of contentItem's children (its childrenRect), summed up here: reading childrenRect for the first
	// time inside a binding re-enters that binding and logs a binding loop.
	contentWidth: extent(contentItem.children, true)
	contentHeight: extent(contentItem.children, false)
	clip: true
	flickableDirection: Quick.Flickable.VerticalFlick

	function extent(items, horizontal) {
		if (items.length === 0)
			return 0
		let low = Infinity
		let high = -Infinity
		for (let i = 0; i < items.length; ++i) {
			const item = items[i]
			const start = horizontal ? item.x : item.y
			low = Math.min(low, start)
			high = Math.max(high, start + (horizontal ? item.width : item.height))
		}
		return high - low
	}
}
