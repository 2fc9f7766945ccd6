import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The style singletons: the theme follows the setting live, fixed tokens stay, fonts and file-tile values.
ViewTestCase {
	id: testCase
	name: "DefaultStyle"
	when: windowShown
	visible: true
	width: 100
	height: 100

	property string savedTheme

	function initTestCase() {
		savedTheme = SettingsCpp.themeMainColor
	}
	function cleanup() {
		setTheme(savedTheme)
	}

	// The setting goes to the settings store on the SDK thread and comes back changed.
	function setTheme(name) {
		SettingsCpp.themeMainColor = name
		tryCompare(SettingsCpp, "themeMainColor", name, 20000)
	}

	// Every fixed token, read once per theme: none follows the setting.
	readonly property var fixedTokens: ["main2_0", "main2_100", "main2_200", "main2_300", "main2_400", "main2_500_main",
		"main2_600", "main2_700", "main2_800", "main2_900", "grey_0", "grey_100", "grey_200", "grey_300", "grey_400",
		"grey_500", "grey_600", "grey_850", "grey_900", "grey_1000", "warning_600", "warning_700", "warning_500_main",
		"danger_500_main", "danger_700", "danger_900", "success_500_main", "success_700", "success_900", "info_500_main",
		"vue_meter_light_green", "vue_meter_dark_green", "numericPadPressedButtonColor", "groupCallButtonColor",
		"placeholders", "defaultHeight", "defaultWidth", "maxDp", "dp", "emojiFont", "flagFont", "defaultFont"]

	function fixedValues() {
		const values = {}
		for (const token of fixedTokens)
			values[token] = DefaultStyle[token]
		return values
	}

	function test_themes_data() {
		return [
			{tag: "orange", theme: "orange", main500: "#FF5E00"},
			{tag: "blue", theme: "blue", main500: "#00AFF0"},
			{tag: "case counts", theme: "Blue", main500: "#FF5E00"},
			{tag: "unknown", theme: "teal", main500: "#FF5E00"},
			{tag: "empty", theme: "", main500: "#FF5E00"},
			{tag: "purple", theme: "purple", main500: "#800080"},
			{tag: "inherited name", theme: "toString", main500: "#FF5E00"}
		]
	}
	function test_themes(data) {
		const fixed = fixedValues()
		setTheme(data.theme)
		compare(DefaultStyle.main1_500_main, data.main500)
		compare(fixedValues(), fixed)
	}

	function test_paletteScales_data() {
		return [
			{tag: "orange", scale: ["#FFEACB", "#FFD098", "#FFB266", "#FF5E00", "#DA4400", "#B72D00"]},
			{tag: "yellow", scale: ["#FFF5D6", "#FFEFB2", "#FFE799", "#F5BC00", "#C69300", "#A37D00"]},
			{tag: "green", scale: ["#DCF9E7", "#BDF0CF", "#A8F0C2", "#25D366", "#1FA352", "#1C9C4B"]},
			{tag: "blue", scale: ["#D6F4FF", "#B2E9FF", "#99E4FF", "#00AFF0", "#008CC0", "#0078A3"]},
			{tag: "red", scale: ["#FBE1DA", "#F8C1B6", "#F5B53A", "#E14318", "#C23814", "#A63211"]},
			{tag: "pink", scale: ["#FFD6F1", "#FFB8E8", "#FF99DD", "#FF00A9", "#D60090", "#B8007A"]},
			{tag: "purple", scale: ["#FFD6FF", "#F0B3F0", "#FF99FF", "#800080", "#660066", "#520052"]}
		]
	}
	function test_paletteScales(data) {
		setTheme(data.tag)
		compare([DefaultStyle.main1_100, DefaultStyle.main1_200, DefaultStyle.main1_300, DefaultStyle.main1_500_main,
		         DefaultStyle.main1_600, DefaultStyle.main1_700], data.scale)
	}

	Component {
		id: boundComponent
		Rectangle {
			width: 20
			height: 20
			color: DefaultStyle.main1_500_main
			border.color: DefaultStyle.main2_600
		}
	}

	function test_changeAtRunTimeRecolours() {
		setTheme("orange")
		const rectangle = createTemporaryObject(boundComponent, testCase)
		verify(Qt.colorEqual(rectangle.color, "#FF5E00"))
		setTheme("green")
		verify(Qt.colorEqual(rectangle.color, "#25D366"), String(rectangle.color))
		verify(Qt.colorEqual(rectangle.border.color, "#4E6074"))
		// A name the palettes lack falls back without a word.
		setTheme("no such palette")
		verify(Qt.colorEqual(rectangle.color, "#FF5E00"), String(rectangle.color))
	}

	function test_tokensAreColourTexts() {
		for (const token of fixedTokens) {
			const value = DefaultStyle[token]
			if (typeof value === "string" && value.charAt(0) === "#")
				verify(/^#[0-9A-Fa-f]{6}$/.test(value), token + " " + value)
		}
		compare(DefaultStyle.success_700, "#377d71")
		compare(DefaultStyle.main2_900, "#2D3648")
		compare(DefaultStyle.grey_850, "#D9D9D9")
		compare(DefaultStyle.defaultFont, "Noto Sans")
		compare(DefaultStyle.emojiFont, "Noto Color Emoji")
		compare(DefaultStyle.flagFont, "Noto Color Emoji")
	}

	function test_screenRatioFollowsTheAspectOnly() {
		const aspect = Screen.width / Screen.height
		compare(DefaultStyle.dp, Math.min(aspect / (1512 / 1007), 0.98))
		// The application holds the last ratio the views told it.
		fuzzyCompare(screenHelper.screenRatio(), DefaultStyle.dp, 1e-6)
	}

	function test_fonts_data() {
		return [
			{tag: "h4", size: 16, weight: Font.ExtraBold}, {tag: "h3m", size: 16, weight: Font.Bold},
			{tag: "h3", size: 22, weight: Font.ExtraBold}, {tag: "h2m", size: 20, weight: Font.ExtraBold},
			{tag: "h2", size: 29, weight: Font.ExtraBold}, {tag: "h1", size: 36, weight: Font.ExtraBold},
			{tag: "p4", size: 10, weight: Font.Light}, {tag: "p3", size: 12, weight: Font.Light},
			{tag: "p2", size: 13, weight: Font.Bold}, {tag: "p2l", size: 14, weight: Font.Bold},
			{tag: "p1", size: 14, weight: Font.Normal}, {tag: "p1s", size: 13, weight: Font.Normal},
			{tag: "p1b", size: 15, weight: Font.Normal}, {tag: "b1", size: 18, weight: Font.DemiBold},
			{tag: "b2", size: 15, weight: Font.DemiBold}, {tag: "b3", size: 13, weight: Font.DemiBold},
			{tag: "f1", size: 11, weight: Font.Bold}, {tag: "f1l", size: 10, weight: Font.Medium},
			{tag: "d1", size: 8, weight: Font.DemiBold}
		]
	}
	function test_fonts(data) {
		const font = Typography[data.tag]
		compare(font.family, "Noto Sans")
		compare(font.pixelSize, Utils.getSizeWithScreenRatio(data.size))
		compare(font.weight, data.weight)
		compare(font.italic, false)
		compare(font.letterSpacing, 0)
		compare(font.capitalization, Font.MixedCase)
	}

	function test_fileViewStyle() {
		setTheme("blue")
		verify(Qt.colorEqual(FileViewStyle.extension.background.color, "#FFFFFF"))
		verify(Qt.colorEqual(FileViewStyle.status.bar.contentItem.color, "#FFFFFF"))
		compare(FileViewStyle.extension.radius, Utils.getSizeWithScreenRatio(5))
		verify(FileViewStyle.extension.radius >= 1)
		compare(FileViewStyle.name.pointSize, Utils.getSizeWithScreenRatio(7))
		compare(FileViewStyle.download.pointSize, Utils.getSizeWithScreenRatio(8))
		compare(FileViewStyle.extension.text.pointSize, Utils.getSizeWithScreenRatio(9))
		compare(FileViewStyle.download.icon, "image://internal/download-simple.svg")
		compare(FileViewStyle.thumbnailVideoIcon.icon, "image://internal/play-fill.svg")
		compare(FileViewStyle.extension.icon, "image://internal/file.svg")
		compare(FileViewStyle.extension.imageIcon, "image://internal/file-image.svg")
		compare(FileViewStyle.sectionName, "FileView")
		compare(FileViewStyle.animation.to, 1.7)
	}

	function test_iconNamesTheProgramReads() {
		compare(AppIcons.presenceOnline, "image://internal/presence_online.svg")
		compare(AppIcons.registrationError, "image://internal/registration_error.svg")
		compare(AppIcons.dialer, "image://internal/numpad.svg")
		compare(AppIcons.eyeHide, "image://internal/eye.svg")
		compare(AppIcons.eyeShow, "image://internal/eye-slash.svg")
		compare(AppIcons.avatar, "image://internal/randomAvatar.png")
		compare(AppIcons.noSuchIcon, undefined)
	}

	Component {
		id: iconComponent
		Image {
			sourceSize: Qt.size(24, 24)
		}
	}

	// The image provider draws a catalogue drawing at the size asked for, and a missing one as the warning picture.
	function test_iconsLoadAtTheAskedSize() {
		const icon = createTemporaryObject(iconComponent, testCase, {source: AppIcons.settings})
		tryCompare(icon, "status", Image.Ready, 20000)
		compare(icon.implicitWidth, 24)
		compare(icon.implicitHeight, 24)
		const missing = createTemporaryObject(iconComponent, testCase, {source: "image://internal/no-such-file.svg"})
		tryCompare(missing, "status", Image.Ready, 20000)
		verify(missing.implicitWidth > 0)
	}
}
