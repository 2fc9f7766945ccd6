import QtQuick
import Kestrova
import SettingsCpp

// The camera item over an avatar; a camera that asks for a new renderer is made again.
Window {
	id: mainItem

	width: 800
	height: 400
	visible: true

	Rectangle {
		anchors.centerIn: parent
		width: 200
		height: 300
		color: "gray"
		Avatar {
			anchors.centerIn: parent
			width: 100
			height: 100
			_address: "sip:echo@" + SettingsCpp.defaultDomain
		}
		Loader {
			id: cameraLoader
			objectName: "cameraLoader"
			anchors.fill: parent
			active: true
			// The loader gives the rectangle its size.
			sourceComponent: CameraFrame {}
		}
		// Outside the component, which cannot see the window's ids.
		Connections {
			target: cameraLoader.item as CameraFrame
			function onRenewRequested() {
				mainItem.renewCamera()
			}
		}
	}
	// A red rectangle holding the camera item, which stays hidden until it is ready.
	component CameraFrame: Rectangle {
		id: frame
		signal renewRequested
		color: "red"
		CameraGui {
			id: camera
			objectName: "camera"
			anchors.fill: parent
			visible: camera.isReady
			onVisibleChanged: console.log("Ready? " + camera.visible)
			onRequestNewRenderer: frame.renewRequested()
		}
	}
	function renewCamera() {
		console.log("Request new renderer")
		resetTimer.restart()
	}
	Timer {
		id: resetTimer
		interval: 1
		onTriggered: {
			cameraLoader.active = false
			cameraLoader.active = true
		}
	}
}
