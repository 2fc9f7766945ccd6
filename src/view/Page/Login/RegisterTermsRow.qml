import QtQuick
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The registration's consent line: a box and the sentence with the links to the terms and the privacy policy. A
// click on the sentence away from a link ticks the box; a link is handed to the page, which opens it.
RowLayout {
	id: mainItem

	readonly property alias checked: termsCheckBox.checked
	// The box's accessible name is the sentence without its markup.
	readonly property string plainText: qsTr("assistant_dialog_cgu_and_privacy_policy_message")
	                                    .arg(qsTr("assistant_dialog_general_terms_label"))
	                                    .arg(qsTr("assistant_dialog_privacy_policy_label"))
	readonly property string associatedText: Utils.escapeHtml(
	                                             qsTr("assistant_dialog_cgu_and_privacy_policy_message"))
	                                         .arg(mainItem._link(ConstantsCpp.CguUrl,
	                                                             qsTr("assistant_dialog_general_terms_label")))
	                                         .arg(mainItem._link(ConstantsCpp.PrivatePolicyUrl,
	                                                             qsTr("assistant_dialog_privacy_policy_label")))

	signal linkActivated(string link)

	function _link(url, label) {
		return "<a href=\"" + Utils.escapeHtml(url) + "\"><font color=\"" + DefaultStyle.main2_600 + "\">"
		       + Utils.escapeHtml(label) + "</font></a>"
	}

	spacing: Utils.getSizeWithScreenRatio(10)

	CheckBox {
		id: termsCheckBox
		objectName: "termsCheckBox"
		Accessible.name: mainItem.plainText
	}
	Text {
		id: privacyLinkText
		objectName: "privacyLinkText"
		text: mainItem.associatedText
		textFormat: Text.RichText
		font.pixelSize: Typography.p1.pixelSize
		font.weight: Typography.p1.weight
		MouseArea {
			objectName: "termsMouseArea"
			anchors.fill: parent
			acceptedButtons: Qt.LeftButton
			hoverEnabled: true
			cursorShape: containsMouse && privacyLinkText.linkAt(mouseX, mouseY).length > 0
			             ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: mouse => {
				const link = privacyLinkText.linkAt(mouse.x, mouse.y)
				if (link.length > 0)
					mainItem.linkActivated(link)
				else
					termsCheckBox.toggle()
			}
		}
	}
}
