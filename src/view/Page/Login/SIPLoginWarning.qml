import QtQuick
import QtQuick as Quick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The first stage of the sign-in with another provider's SIP server: what such an account lacks, and the way to
// an account of the service instead.
Quick.Flickable {
	id: warningStage
	objectName: "warningStage"

	// The page's bar, which follows the stage shown.
	property Control.ScrollBar scrollBar
	// Where the up arrow goes from the first button.
	property Item upTarget

	signal registerRequested()
	signal accepted()

	width: Utils.getSizeWithScreenRatio(361)
	flickableDirection: Quick.Flickable.VerticalFlick
	clip: true
	contentWidth: warningContent.implicitWidth
	contentHeight: warningContent.implicitHeight
	Control.ScrollBar.vertical: scrollBar

	ColumnLayout {
		id: warningContent
		width: warningStage.width - 2 * (warningStage.scrollBar ? warningStage.scrollBar.width : 0)
		spacing: Utils.getSizeWithScreenRatio(85)
		ColumnLayout {
			spacing: 0
			Text {
				objectName: "warningText"
				Layout.preferredWidth: warningContent.width
				wrapMode: Text.WordWrap
				color: DefaultStyle.main2_900
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				text: qsTr("Certaines fonctionnalités telles que les conversations de groupe, les vidéo-conférences, etc… nécessitent un compte %1.\n\nCes fonctionnalités seront masquées si vous utilisez un compte SIP tiers.\n\nPour les activer dans un projet commercial, merci de nous contacter.").arg(applicationName)
			}
			SmallButton {
				id: openLinkButton
				objectName: "openLinkButton"
				Layout.alignment: Qt.AlignHCenter
				Layout.topMargin: Utils.getSizeWithScreenRatio(18)
				style: ButtonStyle.secondary
				text: ConstantsCpp.ContactUrl.replace(/^https:\/\//, "")
				Keys.onUpPressed: event => Utils.arrowFocusTo(warningStage.upTarget, event)
				Keys.onDownPressed: event => Utils.arrowFocusTo(createAccountButton, event)
				// Only the configured web address, and only over https.
				onClicked: {
					const url = ConstantsCpp.ContactUrl
					if (url.startsWith("https://"))
						Qt.openUrlExternally(url)
				}
			}
		}
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			BigButton {
				id: createAccountButton
				objectName: "createAccountButton"
				Layout.fillWidth: true
				style: ButtonStyle.secondary
				text: qsTr("assistant_third_party_sip_account_create_kestrova_account")
				Keys.onUpPressed: event => Utils.arrowFocusTo(openLinkButton, event)
				Keys.onDownPressed: event => Utils.arrowFocusTo(continueButton, event)
				onClicked: {
					console.debug("[SIPLoginPage] User: click register")
					warningStage.registerRequested()
				}
			}
			BigButton {
				id: continueButton
				objectName: "continueButton"
				Layout.fillWidth: true
				style: ButtonStyle.main
				text: qsTr("assistant_third_party_sip_account_warning_ok")
				Keys.onUpPressed: event => Utils.arrowFocusTo(createAccountButton, event)
				onClicked: warningStage.accepted()
			}
		}
		Item {
			Layout.fillHeight: true
		}
	}
}
