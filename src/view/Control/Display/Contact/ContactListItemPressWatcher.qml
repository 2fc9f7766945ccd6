import QtQuick

// A press on one of a ContactListItem's buttons is a press on the row too. It only watches (the button still
// takes the press), and hears the pointer alone, not Space.
TapHandler {
	property var row
	gesturePolicy: TapHandler.DragThreshold
	onPressedChanged: if (pressed && row) row.pressed(null)
}
