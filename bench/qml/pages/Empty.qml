import QtQuick

// Baseline: the cost of creating and drawing nothing.
Item {
	width: 72
	height: 40
}
