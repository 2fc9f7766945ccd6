import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The round mark of an account, a call's remote party, a contact or a meeting: the initials of its name on a disc,
// the group icon for a meeting, a ring with a badge while the party is verified or its security broken, and a
// light shadow. Pictures and presence marks come with the contact views.
Item {
	id: mainItem

	property AccountGui account: null
	property CallGui call: null
	property FriendGui contact: null
	// Whose name and security level are looked up; unset: the account's, else the call's remote party, else the
	// contact's default address.
	property string _address: ""
	readonly property string address: mainItem._address.length > 0 ? mainItem._address
	                                  : mainItem.account && mainItem.account.core ? mainItem.account.core.identityAddress
	                                  : mainItem.call && mainItem.call.core ? mainItem.call.core.remoteAddress
	                                  : mainItem.contact && mainItem.contact.core ? mainItem.contact.core.defaultAddress
	                                  : ""
	property bool isConference: false
	// A contact brings its own name; otherwise the address's display name is looked up. The lookups are held as
	// values (var), which keeps them alive: the engine owns them.
	property var _nameLookup: mainItem.contact || mainItem.address.length === 0 ? null
	                                    : UtilsCpp.getDisplayName(mainItem.address)
	property string displayNameVal: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.fullName
	                                : mainItem._nameLookup && mainItem._nameLookup.value ? String(mainItem._nameLookup.value)
	                                : ""
	property bool secured: false
	property bool securityBreach: false
	property var _securityLookup: mainItem.address.length > 0
	                                        ? UtilsCpp.getFriendAddressSecurityLevel(mainItem.address) : null
	// None until the lookup knows better.
	readonly property int securityLevel: mainItem._securityLookup && mainItem._securityLookup.value !== undefined
	                                     && mainItem._securityLookup.value !== null
	                                     ? mainItem._securityLookup.value : KestrovaEnums.SecurityLevel.None
	property bool displayPresence: true
	property bool shadowEnabled: true

	// No initials for a meeting, nor for a phone number.
	readonly property string initials: mainItem.isConference || mainItem.displayNameVal.startsWith("+") ? ""
	                                   : UtilsCpp.getInitials(mainItem.displayNameVal)
	readonly property bool ringShown: mainItem.secured || mainItem.securityBreach

	Rectangle {
		id: disc
		objectName: "disc"
		anchors.fill: parent
		radius: width / 2
		color: DefaultStyle.main2_200
		Text {
			objectName: "initials"
			anchors.centerIn: parent
			visible: mainItem.initials.length > 0
			text: visible ? mainItem.initials : ""
			font.pixelSize: Math.max(1, Math.round(mainItem.width * 0.3))
			font.weight: Typography.h3.weight
			color: DefaultStyle.main2_600
		}
		// Made only when there are no initials.
		Loader {
			anchors.centerIn: parent
			width: parent.width / 2
			height: width
			active: mainItem.initials.length === 0
			sourceComponent: EffectImage {
				objectName: "placeholderIcon"
				imageSource: mainItem.isConference ? AppIcons.usersThree : AppIcons.profile
				colorizationColor: DefaultStyle.main2_600
			}
		}
	}
	MultiEffect {
		objectName: "avatarShadow"
		anchors.fill: disc
		source: disc
		visible: mainItem.shadowEnabled
		shadowEnabled: true
		shadowColor: DefaultStyle.grey_1000
		shadowBlur: 0.1
		shadowOpacity: 0.1
	}
	Loader {
		anchors.fill: parent
		active: mainItem.ringShown
		sourceComponent: Item {
			objectName: "securityRing"
			readonly property color ringColor: mainItem.secured ? DefaultStyle.info_500_main : DefaultStyle.danger_500_main
			Rectangle {
				anchors.fill: parent
				radius: width / 2
				color: "transparent"
				border.width: Utils.getSizeWithScreenRatio(3)
				border.color: parent.ringColor
			}
			EffectImage {
				objectName: "securityBadge"
				anchors.right: parent.right
				anchors.bottom: parent.bottom
				width: parent.width / 4.5
				height: width
				imageSource: mainItem.secured ? AppIcons.trusted : AppIcons.notTrusted
				colorizationColor: parent.ringColor
			}
		}
	}
}
