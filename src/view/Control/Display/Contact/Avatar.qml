import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The round picture of a contact, reduced to its initials on a disc until the contact views come.
Loader {
	id: mainItem

	property FriendGui contact: null
	// The name the initials come from when there is no contact (a conversation's title).
	property string displayNameVal: ""
	readonly property string _name: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.fullName
	                                                                           : mainItem.displayNameVal

	sourceComponent: Rectangle {
		radius: width / 2
		color: DefaultStyle.main2_200
		Text {
			anchors.centerIn: parent
			text: mainItem._name.length > 0 && !mainItem._name.startsWith("+")
			      ? mainItem._name.split(" ").filter(part => part.length > 0).slice(0, 2)
			                      .map(part => part[0].toUpperCase()).join("")
			      : ""
			font.pixelSize: Utils.getSizeWithScreenRatio(30)
			font.weight: Typography.h3.weight
			color: DefaultStyle.main2_600
		}
	}
}
