import QtQuick
import Kestrova

// The SDK's country dial plans, ordered by country name.
ListView {
	id: mainItem

	model: PhoneNumberProxy {}
	delegate: Item {
		id: row
		required property var model
		readonly property var modelData: row.model["$modelData"]
		width: ListView.view ? ListView.view.width : 0
		height: 20
		Row {
			anchors.fill: parent
			spacing: 5
			Text {
				font.family: DefaultStyle.emojiFont
				text: row.modelData.flag
			}
			Text {
				text: row.modelData.country
			}
		}
		MouseArea {
			anchors.fill: parent
			onClicked: console.log("[ProtoPhoneNumber] Phone number Select: " + [row.modelData.flag,
			                       row.modelData.nationalNumberLength, row.modelData.countryCallingCode,
			                       row.modelData.isoCountryCode, row.modelData.internationalCallPrefix,
			                       row.modelData.country].join(" / "))
		}
	}
}
