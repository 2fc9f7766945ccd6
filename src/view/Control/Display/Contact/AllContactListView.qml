import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The contact picker, reduced to what the forms holding it rely on until the contact views come: the search
// text it is given and the contact it reports.
FocusScope {
	id: mainItem

	property bool showContactMenu: true
	property string searchBarText: ""
	property bool multiSelectionEnabled: false

	signal contactSelected(FriendGui contact)

	activeFocusOnTab: true
}
