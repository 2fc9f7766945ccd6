pragma Singleton
import QtQuick

// The style's colours. The program also reads them by name (presence and registration colours).
QtObject {
	property color main2_500_main: "#6C7A87"
	property color main2_600: "#4E6074"
	property color danger_500_main: "#DD5F5F"
	property color success_500_main: "#4FAE80"
	property color warning_500_main: "#FFDC2E"
	property color warning_600: "#DBB820"
}
