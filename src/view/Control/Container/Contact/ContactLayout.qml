import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The top of a contact's page: the banner with the avatar and the page's items, one action button and the
// presence note, side by side when wide, stacked below the threshold; the page's own content under it.
ColumnLayout {
	id: mainItem

	property FriendGui contact: null
	property alias button: rightButton
	property alias content: detailLayout.data
	property alias bannerContent: bannerLayout.data
	property alias secondLineContent: verticalLayoutSecondLine.data
	// What the banner's own content needs beside the avatar when side by side (its parts' widths and the spacing
	// between them): below the width that gives it that, beside the button, the header is stacked.
	property real bannerContentWidth: 0
	readonly property real bannerSpacing: Utils.getSizeWithScreenRatio(32)
	property real minimumWidthForSwitchintToRowLayout: Math.max(Utils.getSizeWithScreenRatio(756),
	                                                            mainItem._sideBySideWidth)
	readonly property real _sideBySideWidth: bannerContentWidth <= 0 ? 0
	    : headerGrid.Layout.leftMargin + headerGrid.Layout.rightMargin + avatar.Layout.preferredWidth + bannerSpacing
	      + bannerContentWidth + banner.rightPadding
	      + (rightButton.visible ? headerGrid.columnSpacing + rightButton.implicitWidth : 0)
	property var useVerticalLayout: width < minimumWidthForSwitchintToRowLayout
	readonly property string _presenceNote: contact && contact.core ? contact.core.presenceNote : ""

	spacing: Utils.getSizeWithScreenRatio(30)
	// The header's grid does not always lay its parts out again when its columns change (a page made narrow kept
	// its button beside the banner): a child of this column shown and hidden makes the column ask it again, once
	// the change has gone through.
	onUseVerticalLayoutChanged: Qt.callLater(() => {
		if (!relayout) return // gone with the page
		relayout.visible = true
		relayout.visible = false
	})
	Item {
		id: relayout
		visible: false
	}

	GridLayout {
		id: headerGrid
		Layout.leftMargin: Utils.getSizeWithScreenRatio(64)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(64)
		Layout.topMargin: Utils.getSizeWithScreenRatio(56)
		Layout.fillWidth: true
		columns: mainItem.useVerticalLayout ? 1 : headerGrid.children.length
		rows: 1
		columnSpacing: Utils.getSizeWithScreenRatio(49)
		rowSpacing: Utils.getSizeWithScreenRatio(27)

		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(16)
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(341)

			RowLayout {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(341)
				Control.Control {
					id: banner
					Layout.fillWidth: true
					width: Utils.getSizeWithScreenRatio(734)
					height: Utils.getSizeWithScreenRatio(100)
					rightPadding: Utils.getSizeWithScreenRatio(21)
					background: GradientRectangle {
						anchors.fill: parent
						anchors.leftMargin: avatar.width / 2
						radius: Utils.getSizeWithScreenRatio(15)
						borderGradient: Gradient {
							orientation: Gradient.Horizontal
							GradientStop { position: 0.0; color: DefaultStyle.grey_100 }
							GradientStop { position: 1.0; color: DefaultStyle.main2_200 }
						}
						gradient: Gradient {
							orientation: Gradient.Horizontal
							GradientStop { position: 0.0; color: DefaultStyle.grey_0 }
							GradientStop { position: 1.0; color: DefaultStyle.grey_100 }
						}
					}
					contentItem: RowLayout {
						id: bannerLayout
						spacing: mainItem.bannerSpacing
						Avatar {
							id: avatar
							objectName: "avatar"
							contact: mainItem.contact
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(100)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(100)
						}
					}
				}
			}
			PresenceNoteLayout {
				objectName: "stackedPresenceNote"
				friendGui: mainItem.contact
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(412)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(85)
				visible: mainItem._presenceNote.length > 0 && mainItem.useVerticalLayout
			}
		}
		Item {
			id: verticalLayoutSecondLine
			objectName: "secondLine"
			// Empty, it takes no room and adds no spacing.
			visible: mainItem.useVerticalLayout && verticalLayoutSecondLine.children.length > 0
			Layout.alignment: Qt.AlignHCenter
			Layout.preferredWidth: childrenRect.width
			Layout.preferredHeight: childrenRect.height
		}
		MediumButton {
			id: rightButton
			objectName: "rightButton"
			Layout.alignment: Qt.AlignHCenter
			style: ButtonStyle.main
		}
	}

	Rectangle {
		objectName: "sidePresenceNoteRow"
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(79)
		color: "transparent"
		visible: mainItem.contact !== null && mainItem._presenceNote.length > 0 && !mainItem.useVerticalLayout
		PresenceNoteLayout {
			objectName: "sidePresenceNote"
			anchors.centerIn: parent
			friendGui: mainItem.contact
			width: Utils.getSizeWithScreenRatio(412)
			height: Utils.getSizeWithScreenRatio(85)
		}
	}

	StackLayout {
		id: detailLayout
		objectName: "detailLayout"
		Layout.alignment: Qt.AlignCenter
		Layout.topMargin: mainItem.useVerticalLayout ? 0 : Utils.getSizeWithScreenRatio(30)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(64)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(64)
		Layout.bottomMargin: Utils.getSizeWithScreenRatio(53)
		Layout.fillWidth: true
		Layout.fillHeight: true
	}
}
