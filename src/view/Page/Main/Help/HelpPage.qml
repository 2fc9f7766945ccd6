import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The help page: what the application is (version, privacy policy) and the way to its troubleshooting tools.
ContextualPage {
	id: mainItem

	// Where the troubleshooting entry leads; the page is looked up when it is chosen.
	property url troubleshootingLayout: "qrc:/qt/qml/Kestrova/view/Page/Layout/Settings/DebugSettingsLayout.qml"

	titleText: qsTr("help_title")

	// Until the troubleshooting page is part of the program the entry does nothing (and says nothing).
	function openTroubleshooting() {
		const component = Qt.createComponent(troubleshootingLayout)
		if (component.status !== Component.Ready)
			return
		rightStackView.clear()
		rightStackView.push(component, {titleText: qsTr("help_troubleshooting_title"), container: rightStackView})
	}

	Text {
		objectName: "aboutTitle"
		Layout.fillWidth: true
		text: qsTr("help_about_title").arg(applicationName)
		font.pixelSize: Typography.h4.pixelSize
		font.weight: Typography.h4.weight
		color: DefaultStyle.main2_600
	}
	ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(2)
		Text {
			text: qsTr("help_about_version_title")
			font.pixelSize: Typography.p2.pixelSize
			font.weight: Typography.p2.weight
			color: DefaultStyle.main2_600
		}
		Text {
			objectName: "versionText"
			// The whole version, as the About popup shows it: a pre-release says so here too.
			text: Qt.application.version
			font.pixelSize: Typography.p1.pixelSize
			color: DefaultStyle.main2_500_main
		}
	}
	IconLabelButton {
		objectName: "privacyPolicyEntry"
		Layout.fillWidth: true
		icon.source: AppIcons.detective
		text: qsTr("help_about_privacy_policy_title")
		style: ButtonStyle.noBackground
		// Only a web address of our own constants, in the user's browser.
		onClicked: {
			const link = String(ConstantsCpp.PrivatePolicyUrl)
			if (/^https?:\/\//i.test(link))
				Qt.openUrlExternally(link)
		}
	}
	IconLabelButton {
		objectName: "troubleshootingEntry"
		Layout.fillWidth: true
		icon.source: AppIcons.debug
		text: qsTr("help_troubleshooting_title")
		style: ButtonStyle.noBackground
		onClicked: mainItem.openTroubleshooting()
	}
}
