import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The help page: what the application is (version, licence, copyright, privacy policy) and the way to its
// troubleshooting tools, whose switches are settings: leaving with them unsaved asks whether to save them, and
// leaving any other way drops them.
ContextualPage {
	id: mainItem

	// Where the troubleshooting entry leads; the page is looked up when it is chosen.
	property url troubleshootingLayout: "qrc:/qt/qml/Kestrova/view/Page/Layout/Settings/DebugSettingsLayout.qml"
	// Answered how to leave: the page neither saves nor undoes on its way out.
	property bool leaveAnswered: false
	property var leaveDialog: null
	readonly property bool troubleshootingShown: !!rightStackView.currentItem
	                                             && rightStackView.currentItem.objectName === "debugSettings"

	titleText: qsTr("help_title")

	leaveCheck: function (leave) {
		if (!mainItem.troubleshootingShown || SettingsCpp.isSaved) {
			mainItem.leaveAnswered = true
			leave()
			return
		}
		const dialog = UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
		    qsTr("contact_editor_popup_abort_confirmation_title"),
		    qsTr("contact_editor_popup_abort_confirmation_message"), "", null,
		    qsTr("contact_editor_dialog_abort_confirmation_do_not_save"),
		    qsTr("contact_editor_dialog_abort_confirmation_save"), null)
		if (!dialog)
			return
		mainItem.leaveDialog = dialog
		let answered = false
		const answer = function (accepted) {
			if (answered)
				return
			answered = true
			mainItem.leaveDialog = null
			if (dialog.escaped)
				return
			if (accepted)
				SettingsCpp.save()
			else
				SettingsCpp.undo()
			mainItem.leaveAnswered = true
			leave()
		}
		dialog.accepted.connect(() => answer(true))
		dialog.rejected.connect(() => answer(false))
	}
	Component.onDestruction: {
		if (!mainItem.leaveAnswered && mainItem.troubleshootingShown && !SettingsCpp.isSaved)
			SettingsCpp.undo()
	}
	Connections {
		target: SettingsCpp
		enabled: mainItem.troubleshootingShown
		function onSaveFinished(written, changed) {
			if (written && changed)
				UtilsCpp.showInformationPopup(qsTr("information_popup_success_title"), qsTr("settings_saved_toast"), true)
		}
	}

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
	ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(2)
		Text {
			text: qsTr("help_about_licence_title")
			font.pixelSize: Typography.p2.pixelSize
			font.weight: Typography.p2.weight
			color: DefaultStyle.main2_600
		}
		Text {
			objectName: "licenceText"
			text: applicationLicence
			font.pixelSize: Typography.p1.pixelSize
			color: DefaultStyle.main2_500_main
		}
	}
	ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(2)
		Text {
			text: qsTr("help_about_copyright_title")
			font.pixelSize: Typography.p2.pixelSize
			font.weight: Typography.p2.weight
			color: DefaultStyle.main2_600
		}
		Text {
			objectName: "copyrightText"
			text: applicationVendor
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
