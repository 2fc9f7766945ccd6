import QtQuick
import Kestrova

// The module's text item, measuring its own width (compare with a plain Text on the same page run).
Text {
	text: "Missed call"
}
