import QtQuick as Quick

// Baseline for ModuleText: Qt Quick's text element with the same text.
Quick.Text {
	text: "Missed call"
}
