import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A message's time, the delivery state of one's own, and the countdown of an ephemeral one, on the bubble's
// outer side.
RowLayout {
	id: mainItem

	property var message: null
	readonly property var _core: mainItem.message ? mainItem.message._core : null
	// The message's typed handle: the time is formatted by a compiled binding, no script string or date made for
	// each message a reused row shows.
	readonly property ChatMessageGui _gui: mainItem.message ? mainItem.message.chatMessage : null
	readonly property bool _remote: mainItem.message ? mainItem.message.isRemoteMessage : false
	readonly property bool _ephemeral: mainItem._core ? mainItem._core.isEphemeral : false
	// A number, so that a reused row's next message in the same state changes nothing below it.
	readonly property int _state: mainItem.message ? mainItem.message.msgState : KestrovaEnums.ChatMessageState.StateIdle
	// Why one's own message did not go: told over its error icon.
	readonly property string _failure: !mainItem._remote && mainItem._core
	                                   && mainItem._state === KestrovaEnums.ChatMessageState.StateNotDelivered
	                                   ? mainItem._core.deliveryFailure : ""
	readonly property bool _busy: !mainItem._remote && (mainItem._state === KestrovaEnums.ChatMessageState.StateIdle
	                                                    || mainItem._state === KestrovaEnums.ChatMessageState.StateInProgress
	                                                    || mainItem._state === KestrovaEnums.ChatMessageState.StateFileTransferInProgress)

	spacing: Utils.getSizeWithScreenRatio(7)
	Layout.preferredHeight: mainItem.childrenRect.height
	Layout.alignment: mainItem._remote ? Qt.AlignLeft : Qt.AlignRight
	layoutDirection: mainItem._remote ? Qt.RightToLeft : Qt.LeftToRight

	// The state's icon, "" for none. Typed, so that the icon's binding is compiled (no script string for each
	// message).
	function _stateIcon(state: int): string {
		switch (state) {
		case KestrovaEnums.ChatMessageState.StateDelivered:
			return AppIcons.envelope
		case KestrovaEnums.ChatMessageState.StateNotDelivered:
			return AppIcons.warningCircle
		case KestrovaEnums.ChatMessageState.StateDeliveredToUser:
			return AppIcons.check
		case KestrovaEnums.ChatMessageState.StateDisplayed:
			return AppIcons.checks
		case KestrovaEnums.ChatMessageState.StatePendingDelivery:
			return AppIcons.hourglass
		default:
			return ""
		}
	}

	// The countdown, made only for an ephemeral message; its empty place stays (the row keeps its spacing).
	Loader {
		active: mainItem._ephemeral
		sourceComponent: RowLayout {
			spacing: Utils.getSizeWithScreenRatio(3)
			layoutDirection: Qt.LeftToRight
			Text {
				id: ephemeralTime
				objectName: "ephemeralTime"
				text: mainItem.message && mainItem._core ? mainItem.message.countdownText(mainItem._core.ephemeralDuration) : ""
				color: DefaultStyle.main2_500_main
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
			}
			EffectImage {
				objectName: "ephemeralIcon"
				Layout.preferredWidth: 14
				Layout.preferredHeight: 14
				imageSource: AppIcons.clockCountDown
				colorizationColor: DefaultStyle.main2_500_main
			}
		}
	}
	RowLayout {
		spacing: mainItem._remote ? 0 : Utils.getSizeWithScreenRatio(5)
		layoutDirection: Qt.LeftToRight
		Layout.alignment: Qt.AlignVCenter
		Text {
			objectName: "messageTime"
			Layout.alignment: Qt.AlignVCenter
			text: mainItem._gui && mainItem._gui.core
			      ? UtilsCpp.formatDate(mainItem._gui.core.timestamp, true, false, "dd/MM") : ""
			color: DefaultStyle.main2_500_main
			font.pixelSize: Typography.p3.pixelSize
			font.weight: Typography.p3.weight
		}
		// One's own messages only: a received one never shows a state.
		Item {
			id: stateItem
			Layout.alignment: Qt.AlignVCenter
			Layout.preferredWidth: mainItem._remote ? 0 : 14
			Layout.preferredHeight: mainItem._remote ? 0 : 14
			visible: !mainItem._remote
			HoverHandler {
				id: stateHover
				enabled: mainItem._failure.length > 0
			}
			// Made only for a message that did not go: a popup on every row of a history weighs on its scrolling.
			Instantiator {
				active: mainItem._failure.length > 0
				delegate: ToolTip {
					objectName: "stateToolTip"
					parent: stateItem
					visible: stateHover.hovered && mainItem._failure.length > 0
					text: mainItem._failure
					delay: 500
				}
			}
			// Coloured where it is rasterised: a history shows one on every own message.
			TintedIcon {
				objectName: "stateIcon"
				width: 14
				height: 14
				imageSource: !mainItem._remote && mainItem._gui ? mainItem._stateIcon(mainItem._state) : ""
				colorizationColor: DefaultStyle.main1_500_main
			}
			// Made only while the message is on its way.
			Loader {
				objectName: "stateBusyIndicator"
				anchors.fill: parent
				active: mainItem._busy
				visible: mainItem._busy
				sourceComponent: BusyIndicator {
					indicatorWidth: 14
					indicatorHeight: 14
				}
			}
		}
	}
}
