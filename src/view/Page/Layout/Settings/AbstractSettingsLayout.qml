import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The frame of every settings layout: a header (back button for stacked editors, title, an optional control, Save)
// over a scrolling list of sections, each a text column beside (or, when narrow, above) its controls. The frame
// changes no setting: Save emits save() and the layout decides what saving means.
Rectangle {
	id: mainItem

	property string titleText
	property var model
	property var container
	property var contentModel: []
	property var topbarOptionalComponent
	property bool saveButtonVisible: true
	property real minimumWidthForSwitchintToRowLayout: Utils.getSizeWithScreenRatio(981)
	property var useVerticalLayout
	// A layout that may refuse to save (a form still incomplete) says so here; it tells the user why itself.
	property var saveCheck: function () { return true }

	signal save()
	signal undo()

	function setResponsivityFlags() {
		const vertical = mainItem.width < mainItem.minimumWidthForSwitchintToRowLayout
		if (mainItem.useVerticalLayout !== vertical)
			mainItem.useVerticalLayout = vertical
	}

	// Text typed in a field is committed before a save: its idle delay must not lose the last keystrokes.
	function commitEdits(item) {
		const from = item || mainItem
		for (let i = 0; i < from.children.length; ++i) {
			const child = from.children[i]
			if (typeof child.commitPending === "function")
				child.commitPending()
			mainItem.commitEdits(child)
		}
	}
	// The Save button and the page's prompt go through here; false when the layout refused.
	function requestSave() {
		mainItem.commitEdits()
		if (!mainItem.saveCheck())
			return false
		mainItem.save()
		return true
	}

	width: container ? container.width : implicitWidth
	height: container ? container.height : implicitHeight
	color: DefaultStyle.grey_0

	Component.onCompleted: setResponsivityFlags()
	onWidthChanged: setResponsivityFlags()

	ColumnLayout {
		id: header
		anchors.top: parent.top
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(45)
		spacing: 0

		RowLayout {
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(20)
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(10)
			spacing: Utils.getSizeWithScreenRatio(5)

			Button {
				id: backButton
				objectName: "backButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				Layout.rightMargin: Utils.getSizeWithScreenRatio(41)
				visible: !!mainItem.container && mainItem.container.depth > 1
				focus: true
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				style: ButtonStyle.noBackground
				Accessible.name: qsTr("return_accessible_name")
				onClicked: mainItem.container.pop()
			}
			Text {
				objectName: "title"
				text: mainItem.titleText
				wrapMode: Text.NoWrap
				color: DefaultStyle.main2_600
				font: Typography.h3
			}
			Item {
				Layout.fillWidth: true
			}
			Loader {
				Layout.alignment: Qt.AlignRight
				Layout.rightMargin: Utils.getSizeWithScreenRatio(34)
				active: !!mainItem.topbarOptionalComponent
				sourceComponent: mainItem.topbarOptionalComponent
			}
			MediumButton {
				objectName: "saveButton"
				Layout.alignment: Qt.AlignRight
				Layout.rightMargin: Utils.getSizeWithScreenRatio(6)
				visible: mainItem.saveButtonVisible
				style: ButtonStyle.main
				text: qsTr("save")
				Accessible.name: qsTr("save_settings_accessible_name").arg(mainItem.titleText)
				onClicked: mainItem.requestSave()
			}
		}
	}
	Rectangle {
		id: headerLine
		anchors.top: header.bottom
		anchors.left: parent.left
		anchors.right: parent.right
		height: 1
		color: DefaultStyle.main2_500_main
	}

	Control.ScrollView {
		id: scrollView
		objectName: "scrollView"
		anchors.top: headerLine.bottom
		anchors.topMargin: Utils.getSizeWithScreenRatio(16)
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.bottom: parent.bottom
		contentWidth: availableWidth
		contentHeight: sections.implicitHeight
		clip: true
		Control.ScrollBar.horizontal.policy: Control.ScrollBar.AlwaysOff
		Control.ScrollBar.vertical: ScrollBar {
			objectName: "scrollBar"
			parent: scrollView
			anchors.top: scrollView.top
			anchors.bottom: scrollView.bottom
			anchors.right: scrollView.right
			anchors.rightMargin: Utils.getSizeWithScreenRatio(15)
			active: scrollView.contentHeight > scrollView.height
			visible: active
			interactive: true
			policy: Control.ScrollBar.AsNeeded
		}

		ColumnLayout {
			id: sections
			objectName: "sections"
			x: Utils.getSizeWithScreenRatio(45)
			width: scrollView.availableWidth - 2 * Utils.getSizeWithScreenRatio(45)
			spacing: Utils.getSizeWithScreenRatio(10)

			Repeater {
				model: mainItem.contentModel
				delegate: ColumnLayout {
					id: section
					objectName: "section" + index
					required property var modelData
					required property int index
					readonly property bool hasText: (modelData.title || "").length > 0
					                                || (modelData.subTitle || "").length > 0
					Layout.fillWidth: true
					// Hidden sections take no room: the layout skips them.
					visible: modelData.visible === undefined || !!modelData.visible
					spacing: Utils.getSizeWithScreenRatio(16)

					Rectangle {
						objectName: "separator"
						visible: section.index > 0
						Layout.fillWidth: true
						Layout.preferredHeight: 1
						Layout.topMargin: section.modelData.hideTopSeparator ? 0 : Utils.getSizeWithScreenRatio(16)
						Layout.bottomMargin: Utils.getSizeWithScreenRatio(16)
						color: section.modelData.hideTopSeparator ? "transparent" : DefaultStyle.main2_500_main
					}
					GridLayout {
						objectName: "grid"
						Layout.fillWidth: true
						columns: mainItem.useVerticalLayout ? 1 : 2
						columnSpacing: Utils.getSizeWithScreenRatio(47)
						rowSpacing: section.hasText ? Utils.getSizeWithScreenRatio(20) : 0

						ColumnLayout {
							objectName: "textColumn"
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(341)
							Layout.maximumWidth: Utils.getSizeWithScreenRatio(341)
							Layout.alignment: Qt.AlignTop
							spacing: Utils.getSizeWithScreenRatio(3)
							// As wide as the column, not filling it: a wrapped text that fills its cell keeps the
							// grid from hearing that the content beside it grew (Qt 6.4).
							Text {
								objectName: "sectionTitle"
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(341)
								visible: text.length > 0
								text: section.modelData.title || ""
								font: Typography.h4
								color: DefaultStyle.main2_600
								wrapMode: Text.WordWrap
							}
							Text {
								objectName: "sectionSubTitle"
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(341)
								visible: text.length > 0
								text: section.modelData.subTitle || ""
								font: Typography.p1s
								color: DefaultStyle.main2_600
								wrapMode: Text.WordWrap
							}
							Item {
								Layout.fillHeight: true
							}
						}
						RowLayout {
							objectName: "contentCell"
							Layout.fillWidth: true
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(section.modelData.customWidth > 0
							                                                    ? section.modelData.customWidth : 545)
							Layout.alignment: Qt.AlignRight | Qt.AlignTop
							Layout.topMargin: section.modelData.hideTopMargin ? 0
							                  : Utils.getSizeWithScreenRatio(mainItem.useVerticalLayout ? 10 : 21)
							Layout.bottomMargin: Utils.getSizeWithScreenRatio(21)
							Layout.leftMargin: mainItem.useVerticalLayout ? 0 : Utils.getSizeWithScreenRatio(17)
							spacing: 0
							Loader {
								objectName: "contentLoader"
								Layout.fillWidth: true
								sourceComponent: section.modelData.contentComponent
							}
							Item {
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(
								    section.modelData.customRightMargin > 0 ? section.modelData.customRightMargin : 17)
							}
						}
					}
				}
			}
		}
	}
}
