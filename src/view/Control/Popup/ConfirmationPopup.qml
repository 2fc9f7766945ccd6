import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Asks the user to confirm a request of the application; answers through the request's result signal, 1 for
// confirm and 0 for cancel (Escape included), then goes away.
Dialog {
	id: popup
	property var requestDialog
	width: Utils.getSizeWithScreenRatio(278)
	text: requestDialog ? requestDialog.message : ""
	details: requestDialog ? requestDialog.details : ""
	firstButton.objectName: "confirmButton"
	secondButton.objectName: "cancelButton"

	onAccepted: if (requestDialog) requestDialog.result(1)
	onRejected: if (requestDialog) requestDialog.result(0)
	onClosed: destroy()
}
