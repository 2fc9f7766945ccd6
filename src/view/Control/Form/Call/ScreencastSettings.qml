import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// What the local device shares in a conference: a whole screen or one window, each tile a fresh snapshot. The
// choice lives in the call's video source descriptor, so it outlives the page; the page starts and stops.
ColumnLayout {
	id: mainItem

	property CallGui call: null
	readonly property ConferenceGui conference: mainItem.call && mainItem.call.core ? mainItem.call.core.conference : null
	readonly property VideoSourceDescriptorGui desc: mainItem.call && mainItem.call.core
	                                                 ? mainItem.call.core.videoSourceDescriptor : null
	readonly property bool isLocalScreenSharing: mainItem.conference !== null && mainItem.conference.core !== null
	                                             && mainItem.conference.core.isLocalScreenSharing
	readonly property bool screenSharingAvailable: mainItem.conference !== null && mainItem.conference.core !== null
	                                               && (!mainItem.conference.core.isScreenSharingEnabled
	                                                   || mainItem.isLocalScreenSharing)
	// The tiles clicked in this page; -1 until then, whatever the descriptor holds.
	property int screenCurrentIndex: -1
	property int windowCurrentIndex: -1

	spacing: Utils.getSizeWithScreenRatio(12)

	// A running share follows the new choice at once.
	function _applyIfSharing() {
		if (mainItem.conference && mainItem.conference.core && mainItem.conference.core.isLocalScreenSharing)
			mainItem.call.core.videoSourceDescriptor = mainItem.desc
	}
	function chooseScreen(row) {
		mainItem.screenCurrentIndex = row
		if (!mainItem.desc)
			return
		mainItem.desc.core.screenSharingIndex = row
		mainItem._applyIfSharing()
	}
	function chooseWindow(row, windowId) {
		mainItem.windowCurrentIndex = row
		if (!mainItem.desc)
			return
		mainItem.desc.core.windowId = windowId
		mainItem._applyIfSharing()
	}

	// True once created: a share found running on opening was not started here.
	property bool _ready: false
	// Sharing began from this page.
	signal localScreenSharingStarted

	Component.onCompleted: mainItem._ready = true
	onIsLocalScreenSharingChanged: {
		if (!mainItem._ready || !mainItem.isLocalScreenSharing)
			return
		if (mainItem.desc)
			mainItem.call.core.videoSourceDescriptor = mainItem.desc
		mainItem.localScreenSharingStarted()
	}

	ScreenProxy {
		id: screensModel
		mode: ScreenList.SCREENS
	}
	ScreenProxy {
		id: windowsModel
		mode: ScreenList.WINDOWS
	}

	Text {
		Layout.fillWidth: true
		wrapMode: Text.WordWrap
		text: qsTr("screencast_settings_choose_window_text")
		font.pixelSize: Utils.getSizeWithScreenRatio(14)
		color: DefaultStyle.main2_500_main
	}
	TabBar {
		id: bar
		objectName: "screencastTabBar"
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(40)
		pixelSize: Utils.getSizeWithScreenRatio(16)
		capitalization: Font.MixedCase
		model: [qsTr("screencast_settings_all_screen_label"), qsTr("screencast_settings_one_window_label")]
		currentIndex: 0
	}
	// The two pages, one shown at a time, each as high as its content.
	ListView {
		id: screensView
		objectName: "screensView"
		Layout.fillWidth: true
		Layout.preferredHeight: visible ? contentHeight : 0
		visible: bar.currentIndex === 0
		interactive: false
		clip: true
		spacing: Utils.getSizeWithScreenRatio(16)
		model: screensModel
		currentIndex: -1
		onVisibleChanged: {
			if (visible)
				screensModel.update()
			else
				mainItem.screenCurrentIndex = -1
		}
		delegate: ScreenPreviewLayout {
			required property var modelData
			required property int index
			objectName: "screenTile" + index
			row: modelData
			width: screensView.width
			height: Utils.getSizeWithScreenRatio(219)
			horizontalMargin: Utils.getSizeWithScreenRatio(8)
			screenIndex: index
			selected: mainItem.desc !== null && mainItem.desc.core.screenSharingIndex === index
			onClicked: mainItem.chooseScreen(index)
		}
	}
	GridView {
		id: windowsView
		objectName: "windowsView"
		Layout.fillWidth: true
		Layout.preferredHeight: visible ? contentHeight : 0
		visible: bar.currentIndex === 1
		interactive: false
		clip: true
		model: windowsModel
		currentIndex: -1
		cellWidth: width / 2
		cellHeight: Utils.getSizeWithScreenRatio(127)
		onVisibleChanged: {
			if (visible)
				windowsModel.update()
			else
				mainItem.windowCurrentIndex = -1
		}
		delegate: Item {
			id: cell
			required property var modelData
			required property int index
			width: windowsView.cellWidth
			height: windowsView.cellHeight
			ScreenPreviewLayout {
				objectName: "windowTile" + cell.index
				anchors.fill: parent
				anchors.margins: Utils.getSizeWithScreenRatio(7)
				row: cell.modelData
				displayScreen: false
				screenIndex: cell.index
				selected: mainItem.desc !== null && cell.modelData.windowId !== undefined
				          && mainItem.desc.core.windowId === Number(cell.modelData.windowId)
				onClicked: mainItem.chooseWindow(cell.index, cell.modelData.windowId)
			}
		}
	}
	BigButton {
		id: shareButton
		objectName: "shareButton"
		Layout.fillWidth: true
		style: ButtonStyle.main
		visible: mainItem.screenSharingAvailable
		enabled: mainItem.isLocalScreenSharing || mainItem.screenCurrentIndex !== -1 || mainItem.windowCurrentIndex !== -1
		text: mainItem.isLocalScreenSharing ? qsTr("stop") : qsTr("share")
		onClicked: mainItem.conference.core.lToggleScreenSharing()
	}

	// One tile: a screen or a window, its snapshot and its name.
	component ScreenPreviewLayout: Control.Control {
		id: tile

		signal clicked
		property var row: ({})
		property int screenIndex
		property bool selected: false
		property bool displayScreen: true
		property real horizontalMargin: 0
		readonly property bool isWindow: tile.row !== undefined && tile.row.windowId !== undefined
		                                 && Number(tile.row.windowId) !== 0

		leftPadding: Utils.getSizeWithScreenRatio(18)
		rightPadding: Utils.getSizeWithScreenRatio(18)
		topPadding: Utils.getSizeWithScreenRatio(13)
		bottomPadding: Utils.getSizeWithScreenRatio(13)
		Accessible.role: Accessible.Button
		Accessible.name: label.text
		// A Tab stop, chosen with Space, Enter or Return; its frame shows where the keyboard is.
		readonly property bool keyboardFocus: FocusHelper.keyboardFocus
		activeFocusOnTab: true
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
				tile.clicked()
				event.accepted = true
			}
		}

		background: Rectangle {
			x: tile.horizontalMargin
			width: tile.width - 2 * tile.horizontalMargin
			height: tile.height
			radius: Utils.getSizeWithScreenRatio(10)
			border.width: tile.activeFocus && tile.keyboardFocus ? Utils.getSizeWithScreenRatio(3) : Utils.getSizeWithScreenRatio(2)
			color: tile.selected ? DefaultStyle.main2_100 : DefaultStyle.grey_0
			border.color: tile.activeFocus && tile.keyboardFocus ? DefaultStyle.main2_900
			              : tile.selected ? DefaultStyle.main2_400 : DefaultStyle.main2_200
			MouseArea {
				anchors.fill: parent
				cursorShape: Qt.PointingHandCursor
				onClicked: tile.clicked()
			}
		}
		contentItem: ColumnLayout {
			spacing: 0
			Item {
				id: previewArea
				Layout.fillWidth: true
				Layout.fillHeight: true
				Image {
					objectName: "snapshot"
					anchors.centerIn: parent
					cache: false
					sourceSize.width: previewArea.width
					sourceSize.height: previewArea.height
					source: previewArea.width > 0 && previewArea.height > 0
					        ? (tile.isWindow ? "image://window/" + String(tile.row.windowId)
					                         : "image://screen/" + String(tile.row.screenIndex))
					        : ""
				}
			}
			RowLayout {
				Layout.topMargin: Utils.getSizeWithScreenRatio(6)
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				Image {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(15)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(15)
					visible: tile.isWindow
					cache: false
					sourceSize.width: Utils.getSizeWithScreenRatio(15)
					sourceSize.height: Utils.getSizeWithScreenRatio(15)
					source: tile.isWindow ? "image://window_icon/" + String(tile.row.windowId) : ""
				}
				Text {
					id: label
					objectName: "tileLabel"
					Layout.fillWidth: true
					horizontalAlignment: Text.AlignHCenter
					elide: Text.ElideRight
					maximumLineCount: 1
					textFormat: Text.PlainText
					text: tile.isWindow ? String(tile.row.name) : qsTr("screencast_settings_screen").arg(tile.screenIndex + 1)
					font.pixelSize: Utils.getSizeWithScreenRatio(tile.displayScreen ? 14 : 10)
				}
			}
		}
	}
}
