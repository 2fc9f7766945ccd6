import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/fonts.js" as Fonts

// The navigation column of the main window: one tab per entry of `model` (icon over a short label), with the
// default account's missed calls on the first tab and its unread messages on the third. The tabs are made by
// initButtons() only: the owner appends entries to its array in place, which notifies nobody. The owner's array is
// a binding: a feature switched on or off gives a new one, whose entries say which tabs show; the tabs stay (a
// press on one in that moment is not lost) and so do the entries appended to the old array.
//
// A container rather than Qt's TabBar: that one puts every tab of a set height at its own vertical centre on
// each change of a tab's geometry, over the list's layout, so a column of tabs whose hidden ones take no room
// cannot stand in it. The container has the same currentIndex, count, contentChildren and setCurrentIndex.
Control.Container {
	id: mainItem

	property var model
	property AccountGui defaultAccount: null
	property int visibleCount: 0

	topPadding: Utils.getSizeWithScreenRatio(36)
	Accessible.role: Accessible.PageTabList

	function initButtons() {
		actionsRepeater.model = mainItem.model
	}

	function updateVisibleCount() {
		let count = 0
		for (let i = 0; i < contentChildren.length; ++i) {
			// The entry's own flag: a bar hidden as a whole still counts the tabs it would show.
			if (contentChildren[i].shown)
				++count
		}
		visibleCount = count
	}

	// Shortcut icons come from the configuration: only pictures of the resources or of a local file are loaded,
	// never one from a network address. Anything else gives no picture (the tab then takes no room).
	function localIconSource(source) {
		const text = source === undefined || source === null ? "" : String(source)
		if (text.length === 0)
			return ""
		if (text.startsWith("image://"))
			return text.startsWith("image://internal/") ? text : ""
		if (text.startsWith(":/"))
			return "qrc" + text
		if (text.startsWith("//") || text.startsWith("\\\\"))
			return "" // a share on another host
		if (text.startsWith("/"))
			return "file://" + text
		if (/^[A-Za-z]:[\\/]/.test(text))
			return "file:///" + text
		const scheme = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(text)
		if (!scheme)
			return text // relative: a resource beside the views
		const name = scheme[1].toLowerCase()
		if (name === "qrc")
			return text
		if (name === "file")
			return /^file:(\/\/\/|\/[^\/])/i.test(text) ? text : "" // file://host/... is a network path
		return ""
	}

	onDefaultAccountChanged: {
		if (defaultAccount && defaultAccount.core)
			defaultAccount.core.lRefreshNotifications()
	}

	contentItem: ListView {
		model: mainItem.contentModel
		currentIndex: mainItem.currentIndex
		spacing: mainItem.spacing
		orientation: ListView.Vertical
		flickableDirection: Flickable.AutoFlickIfNeeded
		// No highlight to follow: a view that tracks its current tab would ease its content back into place
		// (a 200 ms animation, every frame drawn anew) each time a tab's height settles, at start-up too.
		highlightFollowsCurrentItem: false
	}

	// Only the top-right corner is rounded: the two plain rectangles square the other three. They are antialiased
	// like the rounded one, so that all three are drawn with one material.
	background: Item {
		id: background
		anchors.fill: parent
		Rectangle {
			id: bottomLeftCorner
			anchors.fill: parent
			color: DefaultStyle.main1_500_main
			radius: Utils.getSizeWithScreenRatio(25)
		}
		Rectangle {
			color: DefaultStyle.main1_500_main
			antialiasing: true
			anchors.left: parent.left
			anchors.top: parent.top
			width: parent.width / 2
			height: parent.height / 2
		}
		Rectangle {
			color: DefaultStyle.main1_500_main
			antialiasing: true
			y: background.y + background.height / 2
			width: background.width
			height: background.height / 2
		}
	}

	Repeater {
		id: actionsRepeater

		Control.TabButton {
			id: tabButton

			required property var modelData
			required property int index
			readonly property bool isCurrent: mainItem.currentIndex === index
			// The owner's entry as it is now, where it still has one.
			readonly property var entry: mainItem.model && index < mainItem.model.length ? mainItem.model[index]
			                                                                              : modelData
			readonly property bool shown: !entry || entry.visible === undefined || entry.visible === null
			                              || !!entry.visible
			property bool keyboardFocus: FocusHelper.keyboardFocus
			// The label's size and its weight on the current tab, shared by the label and its measure.
			readonly property real labelPixelSize: Utils.getSizeWithScreenRatio(11)
			readonly property int currentLabelWeight: 800

			// The tab waits for its icon's first picture. Later loads (a hover or the current tab resizes the icon,
			// which draws anew at its new size) keep it: collapsing there would lose the hover that caused the load,
			// a binding loop on the height.
			property bool iconShown: false
			width: mainItem.width
			height: shown && iconShown ? implicitHeight : 0
			// Without the background, which fills the button: its size must not feed back into the height.
			implicitHeight: Math.max(topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
			topInset: Utils.getSizeWithScreenRatio(32)
			bottomInset: Utils.getSizeWithScreenRatio(32)
			hoverEnabled: true
			visible: shown
			text: modelData.accessibilityLabel ?? ""
			// Also while the bar goes, when its root is already gone.
			onVisibleChanged: if (mainItem) mainItem.updateVisibleCount()
			onClicked: mainItem.setCurrentIndex(index)

			UnreadNotification {
				objectName: "badge"
				anchors.top: parent.top
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(15)
				unread: {
					const account = mainItem.defaultAccount
					if (!account)
						return -1
					const core = account.core
					if (tabButton.index === 0)
						return core && core.unreadCallNotifications !== 0 ? core.unreadCallNotifications : -1
					if (tabButton.index === 2)
						return core && core.unreadMessageNotifications !== 0 ? core.unreadMessageNotifications : -1
					return 0
				}
			}
			MouseArea {
				anchors.fill: parent
				acceptedButtons: Qt.NoButton
				cursorShape: tabButton.hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
			}
			background: Rectangle {
				anchors.fill: parent
				visible: tabButton.keyboardFocus
				color: "transparent"
				border.color: DefaultStyle.main2_900
				border.width: Utils.getSizeWithScreenRatio(3)
				radius: Utils.getSizeWithScreenRatio(5)
			}
			contentItem: ColumnLayout {
				EffectImage {
					id: buttonIcon
					objectName: "buttonIcon"
					property real buttonSize: tabButton.hovered && !tabButton.isCurrent ? Utils.getSizeWithScreenRatio(26)
					                                                                    : Utils.getSizeWithScreenRatio(24)
					Layout.preferredWidth: buttonSize
					Layout.preferredHeight: buttonSize
					// Never squeezed while the tab is still 0 high: a smaller icon loads anew, and the tab, which
					// waits for its icon, would go on waiting (a binding loop on its height).
					Layout.minimumWidth: buttonSize
					Layout.minimumHeight: buttonSize
					Layout.alignment: Qt.AlignHCenter
					imageSource: mainItem.localIconSource(tabButton.isCurrent ? tabButton.modelData.selectedIcon
					                                                          : tabButton.modelData.icon)
					fillMode: Image.PreserveAspectFit
					colorizationColor: DefaultStyle.grey_0
					useColor: !tabButton.modelData.colored
					onIsImageReadyChanged: if (isImageReady) tabButton.iconShown = true
				}
				Text {
					id: buttonText
					objectName: "buttonText"
					visible: tabButton.iconShown
					text: tabButton.modelData.label ?? ""
					font.pixelSize: tabButton.labelPixelSize
					font.weight: tabButton.isCurrent ? tabButton.currentLabelWeight : tabButton.hovered ? 600 : 400
					color: DefaultStyle.grey_0
					Layout.fillWidth: true
					Layout.preferredHeight: txtMeter.height
					Layout.alignment: Qt.AlignHCenter
					horizontalAlignment: Text.AlignHCenter
					leftPadding: Utils.getSizeWithScreenRatio(3)
					rightPadding: Utils.getSizeWithScreenRatio(3)
				}
			}
			// Widens the bar to its widest label in the weight of a current tab, with the label's and the button's
			// paddings around it; it never shrinks.
			// Its own font, in one value: taken part by part from the label (which is made last, with the content),
			// the text was first measured in the default family, a font loaded for nothing.
			TextMetrics {
				id: txtMeter
				font: Fonts.font(DefaultStyle.defaultFont, tabButton.labelPixelSize, tabButton.currentLabelWeight)
				text: tabButton.modelData.label ?? ""
				Component.onCompleted: mainItem.implicitWidth = Math.max(mainItem.implicitWidth,
				                                                         Math.ceil(advanceWidth) + buttonText.leftPadding
				                                                         + buttonText.rightPadding + tabButton.leftPadding
				                                                         + tabButton.rightPadding)
			}
		}
	}
}
