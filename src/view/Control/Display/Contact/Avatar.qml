import QtQuick
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The round mark of a person or a group: an account, a contact, a call's remote party or a bare address. Their
// picture on a disc, else the initials of their name (a group icon for a group, a placeholder for a number), a
// presence or registration badge, a ring with a badge while the party is verified or unsafe, a light shadow.
// Its content is built in the background: list delegates that must show it at once set asynchronous false.
Loader {
	id: mainItem

	property AccountGui account: null
	property FriendGui contact: null
	property CallGui call: null
	property bool isConference: false
	property bool shadowEnabled: true
	property bool displayPresence: true

	// Whose name, picture and security levels are looked up.
	property string _address: mainItem.account ? (mainItem.account.core ? mainItem.account.core.identityAddress : "")
	                          : mainItem.call && mainItem.call.core ? mainItem.call.core.remoteAddress
	                          : mainItem.contact && mainItem.contact.core ? mainItem.contact.core.defaultAddress
	                          : ""
	readonly property string address: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(mainItem._address)
	                                                                : mainItem._address

	// The look-ups answer from the SDK thread; each new address makes new ones. Held as values (var), which keeps
	// them alive: the engine owns them. No address, nothing to look up; nor what an account or a contact tells
	// itself (its name, its picture, its devices' trust): a list of contacts makes thousands of avatars.
	readonly property bool _namedByItself: mainItem.account && mainItem.account.core
	                                       ? mainItem.account.core.displayName.length > 0
	                                       : mainItem.contact !== null && mainItem.contact.core !== null
	                                         && mainItem.contact.core.fullName.length > 0
	property var displayNameObj: mainItem._address.length > 0 && !mainItem._namedByItself
	                             ? UtilsCpp.getDisplayName(mainItem._address) : null
	property var avatarObj: mainItem._address.length > 0 && !mainItem.account && !mainItem.contact
	                        ? UtilsCpp.findAvatarByAddress(mainItem._address) : null
	property var friendSecurityLevelObj: mainItem._address.length > 0 && !mainItem.contact
	                                     ? UtilsCpp.getFriendSecurityLevel(mainItem._address) : null
	property var securityLevelObj: mainItem._address.length > 0
	                               ? UtilsCpp.getFriendAddressSecurityLevel(mainItem._address) : null

	property string displayNameVal: mainItem.account && mainItem.account.core
	                                && mainItem.account.core.displayName.length > 0 ? mainItem.account.core.displayName
	                                : mainItem.contact && mainItem.contact.core
	                                  && mainItem.contact.core.fullName.length > 0 ? mainItem.contact.core.fullName
	                                : mainItem.displayNameObj && mainItem.displayNameObj.value !== undefined
	                                  && mainItem.displayNameObj.value !== null ? String(mainItem.displayNameObj.value)
	                                : ""
	property string computedAvatarUri: mainItem.avatarObj && mainItem.avatarObj.value ? String(mainItem.avatarObj.value)
	                                                                                   : ""
	// Undefined until the look-up answers, and while no contact holds the address: compared strictly, it is
	// neither a breach nor a verified level.
	property var friendSecurityLevel: mainItem.friendSecurityLevelObj ? mainItem.friendSecurityLevelObj.value
	                                                                  : KestrovaEnums.SecurityLevel.None
	property var securityLevel: mainItem.securityLevelObj ? mainItem.securityLevelObj.value
	                                                      : KestrovaEnums.SecurityLevel.None

	// An account or a contact without a picture shows initials, even where another entry at its address has one.
	readonly property string pictureUri: mainItem.account ? (mainItem.account.core ? mainItem.account.core.pictureUri : "")
	                                     : mainItem.contact ? (mainItem.contact.core ? mainItem.contact.core.pictureUri : "")
	                                     : mainItem.computedAvatarUri
	// The picture that could not be read (missing, not an image): the initials stand in for it.
	property string _failedPicture: ""
	onPictureUriChanged: mainItem._failedPicture = ""
	property bool haveAvatar: mainItem._isLocalPicture(mainItem.pictureUri)
	                          && mainItem.pictureUri !== mainItem._failedPicture

	property bool secured: mainItem.call && mainItem.call.core
	                       && mainItem.call.core.encryption === KestrovaEnums.MediaEncryption.Zrtp
	                       ? mainItem.call.core.tokenVerified
	                       : mainItem.contact && mainItem.contact.core
	                         ? mainItem.contact.core.devices.length > 0
	                           && mainItem.contact.core.verifiedDeviceCount === mainItem.contact.core.devices.length
	                         : false
	property bool securityBreach: mainItem.securityLevel === KestrovaEnums.SecurityLevel.Unsafe
	readonly property bool ringShown: mainItem.secured || mainItem.securityBreach

	// No initials for a group, nor for a phone number.
	readonly property string _initialsRule: mainItem.isConference || mainItem.displayNameVal.startsWith("+") ? ""
	                                        : UtilsCpp.getInitials(mainItem.displayNameVal)
	readonly property url presenceSource: mainItem.account
	                                      ? (!mainItem.account.core ? ""
	                                         : mainItem.account.core.registrationState !== KestrovaEnums.RegistrationState.Ok
	                                           ? mainItem.account.core.registrationIcon
	                                         : mainItem.account.core.presenceIcon)
	                                      : mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceIcon
	                                      : ""
	readonly property color presenceColor: mainItem.account
	                                       ? (!mainItem.account.core ? "transparent"
	                                          : mainItem.account.core.registrationState !== KestrovaEnums.RegistrationState.Ok
	                                            ? mainItem.account.core.registrationColor
	                                          : mainItem.account.core.presenceColor)
	                                       : mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceColor
	                                       : "transparent"
	readonly property bool registering: mainItem.account !== null && mainItem.account.core !== null
	                                    && mainItem.account.core.registrationState === KestrovaEnums.RegistrationState.Progress

	// Only pictures of this machine: a picture address from a peer's card is never fetched from the network.
	function _isLocalPicture(uri: string): bool {
		return uri.startsWith("image:") || uri.startsWith("file:") || uri.startsWith("qrc:") || uri.startsWith("data:image/")
	}

	asynchronous: true
	sourceComponent: Item {
		id: content

		// The picture or the disc is round, and so is the presence badge that stands out of it. Made only with a
		// shadow: list rows, which turn it off, make none.
		Loader {
			anchors.fill: stack
			z: -1
			active: mainItem.shadowEnabled
			sourceComponent: Item {
				RoundedRectShadow {
					objectName: "avatarShadow"
					anchors.fill: parent
					radius: Math.min(width, height) / 2
					shadowColor: DefaultStyle.grey_1000
					shadowBlur: 0.1
					shadowOpacity: 0.1
				}
				RoundedRectShadow {
					objectName: "badgeShadow"
					readonly property Item badge: presenceLoader.item
					x: badge ? badge.x : 0
					y: badge ? badge.y : 0
					width: badge ? badge.width : 0
					height: badge ? badge.height : 0
					radius: width / 2
					visible: badge !== null && badge.layer.enabled
					shadowColor: DefaultStyle.grey_1000
					shadowBlur: 0.1
					shadowOpacity: 0.1
				}
			}
		}
		Item {
			id: stack
			objectName: "stackView"
			anchors.fill: parent
			// The page changes at once with the picture's presence; a new picture only changes the image.
			Loader {
				id: page
				objectName: "page"
				anchors.fill: parent
				sourceComponent: mainItem.haveAvatar ? pictureComponent : initialsComponent
			}
			Loader {
				anchors.fill: page
				z: 1
				active: mainItem.ringShown
				sourceComponent: Rectangle {
					id: ring
					objectName: "securityRing"
					readonly property color ringColor: mainItem.secured ? DefaultStyle.info_500_main
					                                                    : DefaultStyle.danger_500_main
					color: "transparent"
					radius: width / 2
					border.width: Utils.getSizeWithScreenRatio(2)
					border.color: ring.ringColor
					EffectImage {
						objectName: "securityBadge"
						x: ring.width / 7
						anchors.bottom: ring.bottom
						width: ring.width / 4.5
						height: width
						imageSource: mainItem.secured ? AppIcons.trusted : AppIcons.notTrusted
						fillMode: Image.PreserveAspectFit
						// The icon files are one-colour shapes: uncoloured they would draw black.
						colorizationColor: ring.ringColor
					}
				}
			}
			// Made only while there is a badge to show: most contacts of a list have no presence.
			Loader {
				id: presenceLoader
				z: 1
				active: mainItem.displayPresence && String(mainItem.presenceSource).length > 0
				sourceComponent: Image {
					id: presenceBadge
					objectName: "presenceBadge"
					// In the stack's coordinates: the loader, at its corner, takes the badge's size.
					width: stack.width / 4.5
					height: width
					x: stack.width - presenceBadge.width - stack.width / 15
					y: stack.height - presenceBadge.height
					source: mainItem.presenceSource
					sourceSize.width: Math.trunc(width)
					sourceSize.height: Math.trunc(height)
					smooth: false
					// Drawn by its colour effect (one-colour icon files); the software scene graph shows it as it is.
					layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
					layer.effect: MultiEffect {
						brightness: 1.0
						colorization: 1.0
						colorizationColor: mainItem.presenceColor
					}
					// Turns on the render thread, only while the account registers and the avatar shows.
					RotationAnimator {
						objectName: "registrationTurn"
						target: presenceBadge
						from: 0
						to: 360
						duration: 10000
						loops: Animation.Infinite
						running: mainItem.registering && mainItem.visible && presenceBadge.visible
						onRunningChanged: if (!running) presenceBadge.rotation = 0
					}
				}
			}
		}
	}

	Component {
		id: initialsComponent
		Item {
			id: initialsPage
			objectName: "initialsPage"
			Rectangle {
				id: initialItem
				objectName: "initialItem"
				anchors.centerIn: parent
				width: initialsPage.height
				height: width
				radius: width / 2
				color: DefaultStyle.main2_200
				property string initials: mainItem._initialsRule
				Text {
					objectName: "initials"
					anchors.fill: parent
					horizontalAlignment: Text.AlignHCenter
					verticalAlignment: Text.AlignVCenter
					textFormat: Text.PlainText
					wrapMode: Text.NoWrap
					elide: Text.ElideNone
					text: initialItem.initials
					font.pixelSize: Math.max(1, Math.trunc(initialItem.height * 36 / 120))
					font.weight: Typography.h4.weight
					font.capitalization: Font.AllUppercase
					color: DefaultStyle.main2_600
				}
				// Made only while there are no letters to show.
				Loader {
					anchors.centerIn: parent
					width: mainItem.width / 2
					height: width
					active: initialItem.initials.length === 0 || initialItem.initials.startsWith("+")
					sourceComponent: EffectImage {
						id: initialImg
						objectName: "placeholderIcon"
						imageSource: mainItem.isConference ? AppIcons.usersThree : AppIcons.profile
						colorizationColor: DefaultStyle.main2_600
					}
				}
			}
			// Off with the avatar's shadow: list rows, which turn it off, make no shadow per row.
			Loader {
				anchors.fill: initialItem
				z: -1
				active: mainItem.shadowEnabled
				sourceComponent: RoundedRectShadow {
					objectName: "discShadow"
					radius: initialItem.radius
					shadowColor: DefaultStyle.grey_1000
					shadowBlur: 0.1
					shadowOpacity: 0.1
				}
			}
			// A call's remote name, once it changes, names the disc from then on.
			Connections {
				target: mainItem.call ? mainItem.call.core : null
				function onRemoteNameChanged() {
					initialItem.initials = UtilsCpp.getInitials(mainItem.call.core.remoteName)
				}
			}
		}
	}
	Component {
		id: pictureComponent
		Item {
			id: picturePage
			objectName: "picturePage"
			Image {
				id: image
				objectName: "pictureImage"
				visible: false
				z: 200
				anchors.centerIn: parent
				width: picturePage.width
				height: picturePage.height
				source: mainItem.pictureUri
				sourceSize.width: Math.trunc(width)
				sourceSize.height: Math.trunc(height)
				fillMode: Image.PreserveAspectCrop
				mipmap: true
				asynchronous: true
				layer.enabled: true
				onStatusChanged: if (image.status === Image.Error) mainItem._failedPicture = mainItem.pictureUri
			}
			ShaderEffect {
				id: roundEffect
				objectName: "roundEffect"
				anchors.fill: parent
				property variant src: image
				property real edgeSoftness: 0.9
				property real radius: roundEffect.width / 2
				property real shadowSoftness: 0.5
				fragmentShader: "qrc:/data/shaders/roundEffect.frag.qsb"
			}
		}
	}
}
