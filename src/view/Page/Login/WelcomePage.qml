import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The first page of a first launch; its button leads to the sign-in.
OnboardingPage {
	id: mainItem
	signal startButtonPressed()
	pageTitle: qsTr("welcome_page_title")
	BigButton {
		objectName: "startButton"
		style: ButtonStyle.main
		text: qsTr("start")
		onPressed: mainItem.startButtonPressed()
	}
}
