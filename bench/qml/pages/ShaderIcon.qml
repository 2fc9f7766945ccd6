import QtQuick
import Kestrova

// Baseline for the one-colour icons: the colour shader alone, declared with the picture.
Item {
	width: 27
	height: 27
	Image {
		id: icon
		anchors.fill: parent
		source: AppIcons.phone
		sourceSize: Qt.size(width, height)
		visible: false
	}
	ShaderEffect {
		anchors.fill: icon
		property Item source: icon
		property vector4d colorizationColor: Qt.vector4d(1, 0.37, 0, 1)
		property real colorization: 1
		property real brightness: 0
		fragmentShader: "qrc:/data/shaders/colorize.frag.qsb"
	}
}
