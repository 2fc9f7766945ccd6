import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One slide at a time: a new slide fades in while it slides in by a third of its width (from the right going
// forward, from the left going back), over a row of dots with a pill on the current one.
ColumnLayout {
	id: mainItem

	// A Repeater may be given here: it places its slides beside itself, so their number comes apart.
	required property list<Item> itemsList
	required property int itemsCount
	property int currentIndex: carouselStackLayout.currentIndex
	// Worked out again when currentIndex changes; the dots appearing alone do not renew it.
	property var currentItem: carouselButton.itemAt(currentIndex)

	spacing: Utils.getSizeWithScreenRatio(61)

	function goToSlide(index) {
		carouselStackLayout.goToSlideAtIndex(index)
	}

	StackLayout {
		id: carouselStackLayout

		property int previousIndex: currentIndex

		children: mainItem.itemsList
		currentIndex: 0

		function goToSlideAtIndex(index) {
			previousIndex = currentIndex
			currentIndex = index
		}

		onCurrentIndexChanged: {
			const incoming = itemAt(currentIndex)
			// One animation serves every change: a new one per change would pile up until the carousel goes.
			// A change during a run first puts the slide it was bringing in at its place.
			if (crossFader.running) {
				const previous = crossFader.fadeInTarget
				crossFader.stop()
				if (previous) {
					previous.opacity = 1
					previous.x = 0
				}
			}
			crossFader.fadeInTarget = incoming ?? null
			crossFader.mirrored = previousIndex > currentIndex
			if (crossFader.fadeInTarget)
				crossFader.restart()
			mainItem.currentIndex = currentIndex
		}

		ParallelAnimation {
			id: crossFader
			objectName: "crossFader"

			property bool mirrored: false
			property Item fadeInTarget: null

			NumberAnimation {
				target: crossFader.fadeInTarget
				property: "opacity"
				from: 0
				to: 1
				duration: 300
			}
			XAnimator {
				target: crossFader.fadeInTarget
				from: (crossFader.mirrored ? -1 : 1) * (crossFader.fadeInTarget ? crossFader.fadeInTarget.width : 0) / 3
				to: 0
				duration: 300
				easing.type: Easing.OutCubic
			}
		}
	}

	// No size of its own: the dots hang just below the carousel's bounds and add nothing to its height.
	Item {
		Rectangle {
			id: currentIndicator
			objectName: "currentIndicator"
			width: Utils.getSizeWithScreenRatio(13)
			height: Utils.getSizeWithScreenRatio(8)
			radius: Utils.getSizeWithScreenRatio(30)
			color: DefaultStyle.main1_500_main
			z: 1
			y: 0
			x: mainItem.currentIndex >= 0 && mainItem.currentItem
			   ? mainItem.currentItem.x - width / 2 + mainItem.currentItem.width / 2 : 0
			Behavior on x {
				NumberAnimation {
					duration: 100
				}
			}
		}
		RowLayout {
			id: carouselButtonsLayout
			objectName: "carouselButtonsLayout"
			spacing: Utils.getSizeWithScreenRatio(7.5)
			Repeater {
				id: carouselButton
				model: mainItem.itemsCount
				delegate: Button {
					required property int modelData
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(8)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(8)
					topPadding: 0
					bottomPadding: 0
					leftPadding: 0
					rightPadding: 0
					Accessible.name: String(modelData + 1)
					background: Rectangle {
						color: DefaultStyle.main2_200
						radius: Utils.getSizeWithScreenRatio(30)
						anchors.fill: parent
						// The keyboard's focus: a ring around the dot, which is too small to carry a border.
						Rectangle {
							objectName: "dotFocusRing"
							visible: parent.parent.keyboardFocus
							anchors.centerIn: parent
							width: parent.width + Utils.getSizeWithScreenRatio(8)
							height: width
							radius: width / 2
							color: "transparent"
							border.color: DefaultStyle.main2_900
							border.width: Utils.getSizeWithScreenRatio(2)
						}
					}
					onClicked: mainItem.goToSlide(modelData)
				}
			}
			Item {
				Layout.fillWidth: true
			}
		}
	}
}
