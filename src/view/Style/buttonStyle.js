.pragma library
.import QtQuick as QtQuick
.import Kestrova as Kestrova

// The colour records of the buttons, imported as `ButtonStyle`: one per kind of button, each a map per role
// (color: background, text: label, image: icon, borderColor) of the colours per state (normal, hovered, pressed,
// checked, keybaordFocused, selected), and for some the icon they show by default. A button falls back on its own
// for every role or state a record leaves out, so a record holds only what differs.
// The values are taken from the style once, when the engine first loads this file, and every importer shares the
// same frozen objects: a button may recognise a record by identity.

const style = Kestrova.DefaultStyle
const icons = Kestrova.AppIcons
const transparent = "#00000000"

function frozen(record) {
	for (const key in record) {
		if (typeof record[key] === "object")
			Object.freeze(record[key])
	}
	return Object.freeze(record)
}

// The same record with a near-white focus border, for buttons on dark surfaces.
function withLightBorder(base) {
	const record = Object.assign({}, base)
	record.borderColor = {keybaordFocused: style.main2_0}
	return frozen(record)
}

var main = frozen({
	color: {normal: style.main1_500_main, hovered: style.main1_600, pressed: style.main1_700},
	text: {normal: style.grey_0, pressed: style.grey_0},
	image: {normal: style.grey_0, pressed: style.grey_0}
})
var mainLightBorder = withLightBorder(main)
var secondary = frozen({
	color: {normal: style.grey_0, hovered: style.main1_100, pressed: style.main1_500_main},
	text: {normal: style.main1_500_main, pressed: style.grey_0},
	image: {normal: style.main1_500_main, pressed: style.grey_0},
	borderColor: {normal: style.main1_500_main, keybaordFocused: style.main2_900}
})
// On a dark background: the keyboard's ring in the button's own orange, thicker than its edge.
var secondaryOnDark = frozen(Object.assign({}, secondary, {
	borderColor: {normal: style.main1_500_main, keybaordFocused: style.main1_500_main}
}))
var player = frozen({
	color: {normal: style.grey_0, hovered: style.main1_100, pressed: style.main1_500_main},
	text: {normal: style.main1_500_main, pressed: style.main1_500_main},
	image: {normal: style.main1_500_main, pressed: style.main1_500_main}
})
var tertiary = frozen({
	color: {normal: style.main1_100, hovered: style.main1_200, pressed: style.main1_300},
	text: {normal: style.main1_500_main, pressed: style.main1_500_main},
	image: {normal: style.main1_500_main, pressed: style.main1_500_main}
})
var grey = frozen({
	color: {normal: style.main2_200, hovered: style.main2_300, pressed: style.main2_400},
	text: {normal: style.main2_500_main, pressed: style.main2_700},
	image: {normal: style.main2_500_main, pressed: style.main2_700}
})
var phoneRed = frozen({
	iconSource: icons.endCall,
	color: {normal: style.danger_500_main, hovered: style.danger_700, pressed: style.danger_900},
	text: {normal: style.grey_0, pressed: style.grey_0},
	image: {normal: style.grey_0, pressed: style.grey_0}
})
var phoneRedLightBorder = withLightBorder(phoneRed)
var phoneGreen = frozen({
	iconSource: icons.phone,
	color: {normal: style.success_500_main, hovered: style.success_700, pressed: style.success_900},
	text: {normal: style.grey_0, pressed: style.grey_0},
	image: {normal: style.grey_0, pressed: style.grey_0}
})
var phoneGreenLightBorder = withLightBorder(phoneGreen)
// Hovered: one step darker than the resting grey, so that a hovered toggle is not taken for a checked one.
var checkable = frozen({
	color: {normal: style.grey_500, hovered: style.grey_600, pressed: style.main2_400},
	text: {normal: style.grey_0, pressed: style.grey_0},
	image: {normal: style.grey_0, pressed: style.grey_0, checked: style.grey_0},
	borderColor: {keybaordFocused: style.main2_0}
})
var noBackgroundLight = frozen({
	color: {normal: transparent, hovered: transparent, pressed: transparent, checked: transparent},
	text: {normal: style.main2_200, hovered: style.main2_300, pressed: style.main2_400},
	image: {normal: style.main2_200, hovered: style.main2_300, pressed: style.main2_400, checked: style.main1_500_main},
	borderColor: {normal: transparent, keybaordFocused: style.main2_900}
})
var noBackground = frozen({
	color: {normal: transparent, hovered: transparent, pressed: transparent, checked: transparent},
	text: {normal: style.main2_600, hovered: style.main2_700, pressed: style.main2_800},
	image: {normal: style.main2_600, hovered: style.main2_700, pressed: style.main2_800, checked: style.main1_500_main},
	borderColor: {normal: transparent, keybaordFocused: style.main2_900}
})
var noBackgroundLightBorder = withLightBorder(noBackground)
var noBackgroundRed = frozen({
	color: {normal: transparent, hovered: transparent, pressed: transparent},
	text: {normal: style.danger_500_main, hovered: style.danger_700, pressed: style.danger_900},
	image: {normal: style.danger_500_main, hovered: style.danger_700, pressed: style.danger_900, checked: style.danger_900}
})
var noBackgroundOrange = frozen({
	color: {normal: transparent, hovered: transparent, pressed: transparent},
	text: {normal: style.main1_500_main, hovered: style.main1_600, pressed: style.main1_700},
	image: {normal: style.main1_500_main, hovered: style.main1_600, pressed: style.main1_700}
})
var popupButton = frozen({
	color: {normal: transparent, hovered: style.grey_100, pressed: style.main2_300},
	text: {normal: style.main2_600, hovered: style.main2_600, pressed: style.main2_600},
	image: {normal: style.main2_600, hovered: style.main2_600, pressed: style.main2_600}
})
var hoveredBackground = frozen({
	color: {normal: transparent, hovered: style.main2_100, pressed: style.main2_100},
	text: {normal: style.main2_500_main, hovered: style.main2_500_main, pressed: style.main2_500_main},
	image: {normal: style.main2_500_main, hovered: style.main2_500_main, pressed: style.main2_500_main}
})
var hoveredBackgroundRed = frozen({
	color: {normal: transparent, hovered: style.main2_100, pressed: style.main2_100},
	text: {normal: style.danger_500_main, hovered: style.danger_700, pressed: style.danger_900},
	image: {normal: style.danger_500_main, hovered: style.danger_700, pressed: style.danger_900}
})
var numericPad = frozen({
	color: {normal: style.grey_0, hovered: style.grey_200, pressed: style.grey_300},
	text: {normal: style.main2_600, pressed: style.main2_700}
})
var toast = frozen({
	color: {normal: style.grey_0, hovered: style.grey_0, pressed: style.grey_0},
	text: {normal: style.success_500_main, pressed: style.success_700},
	borderColor: {normal: style.success_500_main, keybaordFocused: style.main2_900}
})
var securityToast = frozen({
	color: {normal: style.grey_0, hovered: style.grey_0, pressed: style.grey_0},
	text: {normal: style.info_500_main, pressed: style.info_500_main},
	borderColor: {normal: style.info_500_main, keybaordFocused: style.main2_900}
})
var securityToastError = frozen({
	color: {normal: style.grey_0, hovered: style.grey_0, pressed: style.grey_0},
	text: {normal: style.danger_500_main, pressed: style.danger_500_main},
	borderColor: {normal: style.danger_500_main, keybaordFocused: style.main2_900}
})
var whiteSelected = frozen({
	color: {normal: style.grey_0, hovered: style.main2_100, selected: style.grey_200},
	borderColor: {keybaordFocused: style.main2_900}
})
var hoveredBackgroundBis = frozen({
	color: {normal: transparent, hovered: style.main2_100, pressed: style.main2_100}
})
