import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The colour records are shared, fixed objects: buttons recognise them by identity.
ViewTestCase {
	name: "ButtonStyle"

	readonly property var names: ["main", "mainLightBorder", "secondary", "player", "tertiary", "grey", "phoneRed",
		"phoneRedLightBorder", "phoneGreen", "phoneGreenLightBorder", "secondaryOnDark", "checkable", "noBackgroundLight", "noBackground",
		"noBackgroundLightBorder", "noBackgroundRed", "noBackgroundOrange", "popupButton", "hoveredBackground",
		"hoveredBackgroundRed", "numericPad", "toast", "securityToast", "securityToastError", "whiteSelected",
		"hoveredBackgroundBis"]

	function test_everyRecordHoldsColoursOnly() {
		for (const name of names) {
			const record = ButtonStyle[name]
			verify(record !== undefined, name)
			for (const key in record) {
				verify(["color", "text", "image", "borderColor", "iconSource"].includes(key), name + "." + key)
				if (key === "iconSource") {
					verify(record.iconSource.startsWith("image://internal/"), name)
					continue
				}
				for (const state in record[key]) {
					verify(["normal", "hovered", "pressed", "checked", "keybaordFocused", "selected"].includes(state),
					       name + "." + key + "." + state)
					const value = record[key][state]
					verify(typeof value === "string" && value.length > 0, name + "." + key + "." + state)
				}
			}
		}
	}

	function test_lightBorderRecordsShareTheirBase_data() {
		return [
			{tag: "main", derived: ButtonStyle.mainLightBorder, base: ButtonStyle.main},
			{tag: "phoneRed", derived: ButtonStyle.phoneRedLightBorder, base: ButtonStyle.phoneRed},
			{tag: "phoneGreen", derived: ButtonStyle.phoneGreenLightBorder, base: ButtonStyle.phoneGreen},
			{tag: "noBackground", derived: ButtonStyle.noBackgroundLightBorder, base: ButtonStyle.noBackground}
		]
	}
	function test_lightBorderRecordsShareTheirBase(data) {
		verify(data.derived !== data.base)
		compare(data.derived.color, data.base.color)
		compare(data.derived.text, data.base.text)
		compare(data.derived.image, data.base.image)
		compare(data.derived.iconSource, data.base.iconSource)
		compare(Object.keys(data.derived.borderColor), ["keybaordFocused"])
		verify(Qt.colorEqual(data.derived.borderColor.keybaordFocused, DefaultStyle.main2_0))
	}

	function test_recordsCannotBeChanged() {
		const hovered = ButtonStyle.main.color.hovered
		try {
			ButtonStyle.main.color.hovered = "#123456"
		} catch (e) {
		}
		compare(ButtonStyle.main.color.hovered, hovered)
		try {
			ButtonStyle.noBackground.text = {}
		} catch (e) {
		}
		verify(Qt.colorEqual(ButtonStyle.noBackground.text.normal, DefaultStyle.main2_600))
	}

	function test_defaultIcons() {
		compare(ButtonStyle.phoneRed.iconSource, AppIcons.endCall)
		compare(ButtonStyle.phoneGreen.iconSource, AppIcons.phone)
		compare(ButtonStyle.checkable.color.hovered, DefaultStyle.grey_600)
	}
}
