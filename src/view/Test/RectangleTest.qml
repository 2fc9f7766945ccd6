import QtQuick

// Makes an item's area visible while a view is laid out: a translucent rectangle with colours of its own.
Rectangle {
	function genRandomColor() {
		let color = "#"
		for (let i = 0; i < 3; ++i) {
			const component = Math.floor(Math.random() * 255)
			color += (component < 16 ? "0" : "") + component.toString(16)
		}
		return color
	}

	color: genRandomColor()
	border.color: genRandomColor()
	border.width: 2
	opacity: 0.2
}
