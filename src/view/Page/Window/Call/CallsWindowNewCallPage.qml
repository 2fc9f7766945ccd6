import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The side panel's new-call page: a contact is called without video, or the address typed or dialled on the pad.
// Once the new call is the window's, the panel has done its work and hides.
NewCallForm {
	id: mainItem
	objectName: "newCallPanel"

	// The calls window.
	property var window: null

	groupCallVisible: false
	searchBarColor: DefaultStyle.grey_0
	searchBarBorderColor: DefaultStyle.grey_200
	numPadPopup: numericPad

	onContactClicked: contact => mainItem.window.startCallWithContact(contact, false, mainItem.window.rightPanel)
	onSearchValidated: text => {
		mainItem.window.rightPanel.visible = false
		mainItem.window.callStarter(text, {})
	}

	// However the page was opened, typing searches at once.
	Component.onCompleted: mainItem.searchBar.textField.forceActiveFocus()

	Connections {
		target: mainItem.window
		function onCallChanged() {
			mainItem.window.rightPanel.visible = false
		}
	}

	NumericPadPopup {
		id: numericPad
		objectName: "newCallNumericPad"
		parent: mainItem.window ? mainItem.window.rightPanel.numericPadContainer : null
		width: parent ? parent.width : 0
		roundedBottom: true
		leftPadding: Utils.getSizeWithScreenRatio(40)
		rightPadding: Utils.getSizeWithScreenRatio(40)
		topPadding: Utils.getSizeWithScreenRatio(41)
		bottomPadding: Utils.getSizeWithScreenRatio(18)
		// The container takes the pad's height while it shows, none else: a tall empty container over the page
		// kept the page from being drawn.
		Component.onCompleted: if (parent) parent.height = Qt.binding(() => numericPad.visible ? numericPad.implicitHeight : 0)
		onLaunchCall: {
			const address = mainItem.searchBar.textField.text
			const window = mainItem.window
			window.rightPanel.visible = false
			if (address.length > 0)
				window.callStarter(address, {})
		}
	}
}
