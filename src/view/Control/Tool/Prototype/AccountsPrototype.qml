import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp

// The account list with each account's picture, name and registration state.
ListView {
	id: mainItem

	model: AccountProxy {}
	delegate: Item {
		id: row
		required property var model
		readonly property AccountGui account: row.model["$modelData"]
		readonly property AccountCore core: row.account ? row.account.core : null
		property int clickCount: 0
		// Shown in the row only: the account's own picture stays as it is.
		property string picture: row.core ? row.core.pictureUri : ""
		// Called once for the account; its value is read apart, or each change would call it again.
		property var displayNameObj: row.core ? UtilsCpp.getDisplayName(row.core.identityAddress) : null
		readonly property string displayName: row.displayNameObj ? row.displayNameObj.value : ""

		width: ListView.view ? ListView.view.width : 0
		height: 50
		// The dump of an object's enumerable properties, one per line.
		function printObject(o) {
			if (o === null || o === undefined)
				return "Empty"
			let out = ""
			for (const name in o)
				out += name + ": " + o[name] + "\n"
			return out
		}

		onDisplayNameChanged: console.log("[ProtoAccounts] Async account displayName: "
		                                  + (row.core ? row.core.identityAddress : "") + " => " + row.displayName)

		RowLayout {
			anchors.fill: parent
			Image {
				objectName: "picture"
				Layout.preferredWidth: 50
				Layout.preferredHeight: 50
				sourceSize.width: 50
				sourceSize.height: 50
				source: row.picture
			}
			Text {
				objectName: "displayName"
				text: row.displayName
			}
			Text {
				objectName: "status"
				text: {
					const state = row.core ? row.core.registrationState : KestrovaEnums.RegistrationState.None
					if (state === KestrovaEnums.RegistrationState.Ok)
						return "Online"
					if (state === KestrovaEnums.RegistrationState.Failed)
						return "Error"
					if (state === KestrovaEnums.RegistrationState.Progress
					    || state === KestrovaEnums.RegistrationState.Refreshing)
						return "Connecting"
					return "Offline"
				}
			}
		}
		MouseArea {
			anchors.fill: parent
			onClicked: {
				row.clickCount += 1
				row.picture = row.clickCount % 2 === 0 ? AppIcons.loginImage : AppIcons.eyeShow
				console.log(row.printObject(row.account))
				if (row.core)
					console.log("[ProtoAccounts] Account Select: " + row.core.contactAddress + " / "
					            + row.core.identityAddress + " / " + row.core.pictureUri + " / "
					            + row.core.registrationState)
			}
		}
	}
}
