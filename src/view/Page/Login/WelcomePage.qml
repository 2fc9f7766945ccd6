import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The first launch: a greeting and three slides about the program. Skip or Start hand over to the main window.
LoginLayout {
	id: mainItem

	signal startButtonPressed()

	titleContent: [
		Text {
			id: welcome
			objectName: "welcome"
			// The title row's margins and the centre's follow the window, as the frame's own do: at the window's
			// minimum the title fits its width and the button stays above the bottom band.
			Layout.leftMargin: mainItem._windowScaled(132, 40, true)
			Layout.alignment: Qt.AlignVCenter
			text: qsTr("welcome_page_title")
			color: DefaultStyle.main2_800
			font.pixelSize: Utils.getSizeWithScreenRatio(96)
			font.weight: Typography.h4.weight
			scaleLettersFactor: 1.1
		},
		Text {
			objectName: "subtitle"
			Layout.alignment: Qt.AlignBottom
			Layout.leftMargin: Utils.getSizeWithScreenRatio(29)
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(19)
			text: qsTr("welcome_page_subtitle").arg(applicationName)
			color: DefaultStyle.main2_800
			font.pixelSize: Typography.h1.pixelSize
			font.weight: Typography.h1.weight
			scaleLettersFactor: 1.1
		},
		Item {
			Layout.fillWidth: true
		},
		SmallButton {
			objectName: "skipButton"
			Layout.rightMargin: mainItem._windowScaled(50, 10, true)
			Layout.alignment: Qt.AlignVCenter
			visible: carousel.currentIndex < carousel.itemsCount - 1
			flat: true
			underline: true
			style: ButtonStyle.noBackground
			text: qsTr("welcome_carousel_skip")
			onClicked: {
				console.debug("[WelcomePage] User: Click skip")
				mainItem.startButtonPressed()
			}
		}
	]

	centerContent: ColumnLayout {
		anchors.left: parent.left
		anchors.top: parent.top
		anchors.leftMargin: mainItem._windowScaled(308, 120, true)
		anchors.topMargin: mainItem._windowScaled(166, 20, false)
		spacing: mainItem._windowScaled(76, 30, false)

		RowLayout {
			id: carouselLayout
			spacing: Utils.getSizeWithScreenRatio(76)

			Image {
				id: carouselImg
				objectName: "carouselImg"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(153)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(156)
				fillMode: Image.PreserveAspectFit
				sourceSize.width: Math.max(1, Math.trunc(width))
				sourceSize.height: Math.max(1, Math.trunc(height))
				source: carousel.currentIndex === 0 ? AppIcons.welcomeKestrovaLogo
				                                    : carousel.currentIndex === 1 ? AppIcons.welcomeLock
				                                                                  : AppIcons.welcomeOpenSource
			}
			Carousel {
				id: carousel
				objectName: "carousel"
				Layout.leftMargin: Utils.getSizeWithScreenRatio(76)
				itemsCount: slideRepeater.count
				itemsList: Repeater {
					id: slideRepeater
					model: [
						{title: applicationName, text: qsTr("welcome_page_1_message")},
						{title: qsTr("welcome_page_2_title"), text: qsTr("welcome_page_2_message")},
						{title: qsTr("welcome_page_3_title"), text: qsTr("welcome_page_3_message")}
					]
					ColumnLayout {
						id: slide
						required property var modelData
						required property int index
						objectName: "slide" + index
						spacing: Utils.getSizeWithScreenRatio(10)
						Text {
							objectName: "title"
							text: slide.modelData.title
							font.pixelSize: Typography.h2.pixelSize
							font.weight: Typography.h2.weight
						}
						Text {
							objectName: "txt"
							Layout.maximumWidth: Utils.getSizeWithScreenRatio(361)
							text: slide.modelData.text
							// Our own texts, with bold runs and line breaks.
							textFormat: Text.RichText
							wrapMode: Text.WordWrap
							font.pixelSize: Typography.p1.pixelSize
							font.weight: Typography.p1.weight
						}
					}
				}
			}
		}
		BigButton {
			objectName: "nextButton"
			Layout.leftMargin: Utils.getSizeWithScreenRatio(509)
			style: ButtonStyle.main
			text: carousel.currentIndex < carousel.itemsCount - 1 ? qsTr("next") : qsTr("start")
			onClicked: {
				if (carousel.currentIndex < carousel.itemsCount - 1)
					carousel.goToSlide(carousel.currentIndex + 1)
				else
					mainItem.startButtonPressed()
			}
		}
	}
}
