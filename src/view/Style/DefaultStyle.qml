pragma Singleton
import QtQuick
import Kestrova
import SettingsCpp

// The design tokens every view reads by name: the colours (the main scale follows the "ui"/"theme_main_color"
// setting live), the screen ratio that scales every design size, and the font families. The program also reads
// colours by name (tray badge, presence, registration, links): those names stay.
QtObject {
	id: mainItem

	// An unknown, empty or differently cased name gives the orange palette.
	readonly property var currentTheme: {
		const name = SettingsCpp ? SettingsCpp.themeMainColor : ""
		return Object.prototype.hasOwnProperty.call(Themes.themes, name) ? Themes.themes[name] : Themes.themes.orange
	}

	readonly property var main1_100: currentTheme.main100
	readonly property var main1_200: currentTheme.main200
	readonly property var main1_300: currentTheme.main300
	readonly property var main1_500_main: currentTheme.main500
	readonly property var main1_600: currentTheme.main600
	readonly property var main1_700: currentTheme.main700

	readonly property var main2_0: "#FAFEFF"
	readonly property var main2_100: "#EEF6F8"
	readonly property var main2_200: "#DFECF2"
	readonly property var main2_300: "#C0D1D9"
	readonly property var main2_400: "#9AABB5"
	readonly property var main2_500_main: "#6C7A87"
	readonly property var main2_600: "#4E6074"
	readonly property var main2_700: "#364860"
	readonly property var main2_800: "#22334D"
	readonly property var main2_900: "#2D3648"

	readonly property var grey_0: "#FFFFFF"
	readonly property var grey_100: "#F9F9F9"
	readonly property var grey_200: "#EDEDED"
	readonly property var grey_300: "#C9C9C9"
	readonly property var grey_400: "#949494"
	readonly property var grey_500: "#4E4E4E"
	readonly property var grey_600: "#2E3030"
	readonly property var grey_850: "#D9D9D9"
	readonly property var grey_900: "#070707"
	readonly property var grey_1000: "#000000"

	readonly property var warning_600: "#DBB820"
	readonly property var warning_700: "#AF9308"
	readonly property var warning_500_main: "#FFDC2E"

	readonly property var danger_500_main: "#DD5F5F"
	readonly property var danger_700: "#9E3548"
	readonly property var danger_900: "#723333"

	readonly property var success_500_main: "#4FAE80"
	readonly property var success_700: "#377d71"
	readonly property var success_900: "#1E4C53"

	readonly property var info_500_main: "#4AA8FF"

	// The two ends of the microphone level bar's gradient.
	readonly property var vue_meter_light_green: "#6FF88D"
	readonly property var vue_meter_dark_green: "#00D916"
	// The two ends of the voice message bar's gradient: fixed, not the theme's.
	readonly property var voice_bar_light_orange: "#FF9E79"
	readonly property var voice_bar_dark_orange: "#FE5E00"
	// The emoji picker's tone swatches: no tone, then the five skin tones, lightest first.
	readonly property var emoji_skin_tones: ["#ffb84d", "#ffdab3", "#d2a479", "#ac7139", "#734b26", "#26190d"]

	// The design canvas: every size of the views is written in its pixels.
	readonly property real defaultHeight: 1007.0
	readonly property real defaultWidth: 1512.0
	readonly property real maxDp: 0.98
	// Only the primary screen's aspect ratio counts, capped at maxDp (a 16:9 screen gives the cap).
	readonly property real dp: Screen.height > 0 ? Math.min((Screen.width / Screen.height) / (defaultWidth / defaultHeight), maxDp)
	                                    : maxDp
	onDpChanged: {
		console.debug("Screen ratio changed " + dp)
		AppCpp.setScreenRatio(dp)
	}

	readonly property string emojiFont: "Noto Color Emoji"
	readonly property string flagFont: "Noto Color Emoji"
	readonly property string defaultFont: "Noto Sans"

	readonly property var numericPadPressedButtonColor: "#EEF7F8"
	readonly property var groupCallButtonColor: "#EEF7F8"
	readonly property var placeholders: "#CACACA"
	// Selected text in every editor: a tint of the main colour, the text dark over it.
	readonly property var textSelectionColor: main1_200
	readonly property var selectedTextColor: main2_900
}
