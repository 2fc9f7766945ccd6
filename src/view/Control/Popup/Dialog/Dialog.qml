import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The modal confirm/cancel dialog: an optional title, a message, italic details, content of the user's own and a
// row of buttons, by default Confirm and Cancel in the roles the user chooses. A title gives the wide, square
// layout. Escape counts as a refusal: `rejected`, then the dialog closes, so whoever waits for an answer gets one.
Popup {
	id: mainItem

	property string title
	property color titleColor: DefaultStyle.main1_500_main
	property string text
	property string details
	property bool firstButtonAccept: true
	property bool secondButtonAccept: false
	property string firstButtonText: firstButtonAccept ? qsTr("dialog_confirm") : qsTr("dialog_cancel")
	property string secondButtonText: secondButtonAccept ? qsTr("dialog_confirm") : qsTr("dialog_cancel")
	property alias content: contentColumn.data
	property alias buttons: buttonRow.data
	readonly property alias firstButton: firstDefaultButton
	readonly property alias secondButton: secondDefaultButton
	readonly property bool hasTitle: title.length > 0
	// Set before `rejected` when Escape refused: a caller for whom Escape is no answer tells it from the button.
	property bool escaped: false
	// False: Escape leaves the dialog as it is (a state the user must answer with a button).
	property bool escapeCloses: true
	// The default buttons show only while the row holds them alone: any button of the user's own hides them.
	readonly property bool defaultButtonsShown: buttonRow.children.length === 2
	                                            && firstDefaultButton.parent === buttonRow
	                                            && secondDefaultButton.parent === buttonRow

	signal accepted()
	signal rejected()

	modal: true
	anchors.centerIn: parent
	closePolicy: Control.Popup.NoAutoClose
	underlineColor: DefaultStyle.main1_500_main
	leftPadding: Utils.getSizeWithScreenRatio(hasTitle ? 33 : 10)
	rightPadding: Utils.getSizeWithScreenRatio(hasTitle ? 33 : 10)
	topPadding: Utils.getSizeWithScreenRatio(hasTitle ? 37 : 10)
	bottomPadding: Utils.getSizeWithScreenRatio(hasTitle ? 37 : 10)
	radius: hasTitle ? 0 : Utils.getSizeWithScreenRatio(16)

	// Each time the dialog opens: the first text field of the content takes the focus, so that typing goes there
	// at once; without one, the button that does not accept (with both accepting, the content keeps it). The focus
	// is given as the keyboard gives it: Enter and Space act on that button, so it shows its mark.
	function _giveInitialFocus() {
		let button = null
		if (mainItem.defaultButtonsShown) {
			if (!mainItem.firstButtonAccept)
				button = firstDefaultButton
			else if (!mainItem.secondButtonAccept)
				button = secondDefaultButton
			firstDefaultButton.focus = button === firstDefaultButton
			secondDefaultButton.focus = button === secondDefaultButton
		}
		contentScope.forceActiveFocus()
		const target = mainItem._firstField(contentColumn) || button
		if (!target)
			return
		Utils.focusWithReason(target)
	}
	// Once more when the panel has opened: opening, it takes the focus for itself by the panel's own reason, and
	// the button kept it without its mark.
	onOpened: mainItem._giveInitialFocus()
	function _firstField(item) {
		for (let i = 0; i < item.children.length; ++i) {
			const child = item.children[i]
			if (!child.visible || !child.enabled)
				continue
			if (child.cursorPosition !== undefined && child.readOnly === false)
				return child
			const inner = mainItem._firstField(child)
			if (inner)
				return inner
		}
		return null
	}

	function _answer(accepts) {
		if (accepts)
			mainItem.accepted()
		else
			mainItem.rejected()
		mainItem.close()
	}

	contentItem: FocusScope {
		id: contentScope
		objectName: "contentScope"
		implicitWidth: layout.implicitWidth
		implicitHeight: layout.implicitHeight

		onVisibleChanged: if (visible) mainItem._giveInitialFocus()

		// Keys the focused child leaves alone.
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Escape && mainItem.visible) {
				event.accepted = true
				if (!mainItem.escapeCloses)
					return
				mainItem.escaped = true
				mainItem.rejected()
				mainItem.close()
			}
		}

		ColumnLayout {
			id: layout
			anchors.fill: parent
			spacing: Utils.getSizeWithScreenRatio(15)

			Text {
				id: titleText
				objectName: "titleText"
				Layout.fillWidth: true
				visible: mainItem.hasTitle
				text: mainItem.title
				color: mainItem.titleColor
				font.pixelSize: Typography.h3.pixelSize
				font.weight: Typography.h3.weight
				wrapMode: Text.Wrap
				horizontalAlignment: Text.AlignLeft
			}
			Rectangle {
				objectName: "separator"
				Layout.fillWidth: true
				Layout.preferredHeight: 1
				visible: titleText.visible
				color: DefaultStyle.main2_400
			}
			Text {
				objectName: "messageText"
				Layout.fillWidth: true
				visible: mainItem.text.length > 0
				text: mainItem.text
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				wrapMode: Text.Wrap
				horizontalAlignment: mainItem.hasTitle ? Text.AlignLeft : Text.AlignHCenter
			}
			Text {
				objectName: "detailsText"
				Layout.fillWidth: true
				visible: mainItem.details.length > 0
				text: mainItem.details
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				font.italic: true
				wrapMode: Text.Wrap
				horizontalAlignment: Text.AlignHCenter
			}
			ColumnLayout {
				id: contentColumn
				objectName: "contentColumn"
				Layout.alignment: Qt.AlignHCenter
				Layout.fillHeight: false
			}
			RowLayout {
				id: buttonRow
				objectName: "buttonRow"
				Layout.alignment: Qt.AlignBottom | (mainItem.hasTitle ? Qt.AlignRight : Qt.AlignHCenter)
				spacing: Utils.getSizeWithScreenRatio(mainItem.hasTitle ? 20 : 10)

				MediumButton {
					id: firstDefaultButton
					objectName: "firstButton"
					visible: mainItem.defaultButtonsShown
					text: mainItem.firstButtonText
					style: mainItem.firstButtonAccept ? ButtonStyle.main : ButtonStyle.secondary
					KeyNavigation.left: secondDefaultButton
					KeyNavigation.right: secondDefaultButton
					onClicked: mainItem._answer(mainItem.firstButtonAccept)
				}
				MediumButton {
					id: secondDefaultButton
					objectName: "secondButton"
					visible: mainItem.defaultButtonsShown
					text: mainItem.secondButtonText
					style: mainItem.firstButtonAccept ? ButtonStyle.secondary : ButtonStyle.main
					KeyNavigation.left: firstDefaultButton
					KeyNavigation.right: firstDefaultButton
					onClicked: mainItem._answer(mainItem.secondButtonAccept)
				}
			}
		}
	}
}
