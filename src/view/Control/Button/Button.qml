import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import Kestrova
import CustomControls 1.0
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle
import "qrc:/qt/qml/Kestrova/view/Style/fonts.js" as Fonts

// The push button of the views. Its colours come from a ButtonStyle record in `style`; whatever the record leaves
// out falls back to the button's own properties, darkened for hover and press, so a view that sets `color` (or
// `textColor`, `contentImageColor`) moves the shades with it. The content is one of four layouts (icon and text,
// text, icon, nothing), made only when the text and icon ask for it.
// Built on the template, not on a style's button: that one's own delegates and colours (a palette per button) are
// never shown here and cost more to make than the rest of the button. Its sizes and paddings are kept.
T.Button {
	id: mainItem

	implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
	                        implicitContentWidth + leftPadding + rightPadding)
	implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
	                         implicitContentHeight + topPadding + bottomPadding)
	padding: 6
	horizontalPadding: padding + 2
	icon.width: 24
	icon.height: 24

	// The record and the colours resolved from it (see ButtonColours): set any of them to replace the record's.
	property alias style: colours.style
	property bool asynchronous: false
	hoverEnabled: enabled
	activeFocusOnTab: true
	property alias disabledFilterColor: colours.disabledFilterColor
	property bool hasNavigationFocus: enabled && (activeFocus || hovered)
	property bool keyboardFocus: FocusHelper.keyboardFocus
	property alias color: colours.color
	property alias hoveredColor: colours.hoveredColor
	property alias pressedColor: colours.pressedColor
	property alias checkedColor: colours.checkedColor
	property bool shadowEnabled: false
	property int capitalization: Font.MixedCase
	property color backgroundColor: checkable && checked ? checkedColor
	                                                     : pressed ? pressedColor : hovered ? hoveredColor : color
	property bool underline: false
	property real textSize: Utils.getSizeWithScreenRatio(18)
	property real textWeight: Typography.b1.weight
	property alias textColor: colours.textColor
	property alias hoveredTextColor: colours.hoveredTextColor
	property alias pressedTextColor: colours.pressedTextColor
	// Plain by default: a label may be a name or an address from outside.
	property var textFormat: Text.PlainText
	property var textHAlignment: Text.AlignHCenter
	property alias borderColor: colours.borderColor
	property alias keyboardFocusedBorderColor: colours.keyboardFocusedBorderColor
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	property alias contentImageColor: colours.contentImageColor
	property alias hoveredImageColor: colours.hoveredImageColor
	property alias checkedImageColor: colours.checkedImageColor
	property alias pressedImageColor: colours.pressedImageColor
	icon.source: style?.iconSource ?? ""
	property color colorizationColor: checkable && checked ? checkedImageColor
	                                                       : pressed ? pressedImageColor
	                                                                 : hovered ? hoveredImageColor : contentImageColor
	spacing: Utils.getSizeWithScreenRatio(5)
	property real radius: Math.ceil(height / 2)

	// Only the two text-only records turn the label bold under the pointer, recognised by identity.
	readonly property bool boldLabel: (hovered || pressed)
	                                  && (style === ButtonStyle.noBackground || style === ButtonStyle.noBackgroundRed)
	readonly property color labelColor: (checkable && checked) || pressed ? pressedTextColor
	                                                                      : hovered ? hoveredTextColor : textColor
	// The label's font at a weight; one value, not five bindings of its parts: a label lays its text out again at
	// every change of its font. Shared by every button with the same one.
	function labelFont(weight) {
		return Fonts.font(DefaultStyle.defaultFont, textSize, weight, capitalization, underline)
	}
	readonly property int boldWeight: Math.max(textWeight, Font.Bold)
	// The room a label asks for: that of its bold text, so that turning bold under the pointer moves nothing.
	// Measured directly: a text measure per label costs as much as the label's own layout.
	function boldLabelWidth() {
		return UtilsCpp.textAdvance(text, labelFont(boldWeight))
	}

	ButtonColours {
		id: colours
	}

	// No ids inside the delegates: Quick Controls defers a delegate (and skips it when a derived button replaces
	// it) only when no object in it has an id.
	// The background is made with the button, not through a loader: a loader costs more than the rectangle it
	// would defer, so `asynchronous` has nothing left to defer and is kept for the views that set it.
	background: Rectangle {
		objectName: "buttonBackground"
		color: mainItem.backgroundColor
		radius: mainItem.radius
		border.color: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor : mainItem.borderColor
		border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
	}
	// One loader, not a stack: a stack view per button costs more than the rest of the button together.
	contentItem: Loader {
		objectName: "buttonLayouts"
		// By the layout's kind: 0 empty, 1 icon, 2 text, 3 icon and text. The layout shown is the loader's item.
		sourceComponent: [emptyComponent, imageComponent, textComponent, imageTextComponent][
			(mainItem.text.length > 0 ? 2 : 0) + (String(mainItem.icon.source).length > 0 ? 1 : 0)]
	}

	// Pointing hand over the whole button; a handler takes no press, so every press reaches the button. A handler
	// still sees the pointer over a disabled item: it follows the button's own state.
	HoverHandler {
		objectName: "buttonCursor"
		enabled: mainItem.enabled
		cursorShape: Qt.PointingHandCursor
	}

	// The disabled veil and the background's shadow, made the first time they are wanted, then kept: most buttons
	// are never disabled and never cast a shadow, and even an idle loader per button costs a good share of it.
	property Item disabledVeil: null
	property Item shadowEffect: null
	function makeWantedParts() {
		if (!enabled && disabledVeil === null)
			disabledVeil = disabledVeilComponent.createObject(mainItem)
		// A derived button's own background casts none.
		if (shadowEnabled && shadowEffect === null && background !== null
		        && background.objectName === "buttonBackground")
			shadowEffect = shadowComponent.createObject(mainItem)
	}
	onEnabledChanged: makeWantedParts()
	onShadowEnabledChanged: makeWantedParts()
	Component.onCompleted: makeWantedParts()
	// Over a visible background only.
	Component {
		id: disabledVeilComponent
		Rectangle {
			objectName: "disableShadow"
			z: 1
			width: mainItem.width
			height: mainItem.height
			radius: mainItem.radius
			color: mainItem.disabledFilterColor
			opacity: 0.5
			visible: !mainItem.enabled && mainItem.color.a !== 0
		}
	}
	// Above the background, under the content. The effect's own switch stays on (turning it off at run time is not
	// safe): the button's shadowEnabled acts through visibility and opacity.
	Component {
		id: shadowComponent
		MultiEffect {
			objectName: "buttonShadow"
			z: -0.5
			x: mainItem.background.x
			y: mainItem.background.y
			width: mainItem.background.width
			height: mainItem.background.height
			source: mainItem.background
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
			visible: mainItem.shadowEnabled
			enabled: mainItem.shadowEnabled
		}
	}

	// The tool tip of a cut label, shown while hovered. Made the first time the pointer is over a label, then
	// kept: a tool tip (or a loader of one) per label costs a good share of the button.
	property ToolTip labelToolTip: null
	// The attached tool tip a view may give the button (ToolTip.text): shown while hovered. Bound at the first
	// hover, not at creation: a binding on it makes the attached object, and one per button costs a good share of it.
	property bool attachedToolTipBound: false
	onHoveredChanged: {
		if (!hovered)
			return
		if (!attachedToolTipBound) {
			attachedToolTipBound = true
			ToolTip.delay = 500
			ToolTip.visible = Qt.binding(function () { return mainItem.hovered && mainItem.ToolTip.text.length > 0 })
		}
		if (labelToolTip === null && contentItem?.objectName === "buttonLayouts")
			labelToolTip = labelToolTipComponent.createObject(mainItem)
	}
	// The label of the current layout, null when a derived button replaces the content.
	function currentLabel(layout) {
		if (!layout || contentItem === null || contentItem.objectName !== "buttonLayouts")
			return null
		const items = [layout]
		while (items.length > 0) {
			const item = items.shift()
			if (item.objectName === "buttonText")
				return item
			for (let i = 0; i < item.children.length; ++i)
				items.push(item.children[i])
		}
		return null
	}
	Component {
		id: labelToolTipComponent
		ToolTip {
			objectName: "labelToolTip"
			readonly property Item label: mainItem.currentLabel(mainItem.contentItem.item)
			parent: mainItem
			text: mainItem.text
			delay: 500
			visible: mainItem.hovered && label !== null && label.truncated
		}
	}

	Component {
		id: imageTextComponent
		// A positioner, not a layout: both parts have fixed sizes, and a layout costs a good share of the button.
		Item {
			implicitWidth: row.implicitWidth
			implicitHeight: row.implicitHeight
			Row {
				id: row
				anchors.centerIn: parent
				spacing: mainItem.spacing
				ButtonIcon {
					objectName: "buttonIcon"
					anchors.verticalCenter: parent.verticalCenter
					width: mainItem.icon.width
					height: mainItem.icon.height
					imageSource: mainItem.icon.source
					colorizationColor: mainItem.colorizationColor
				}
				QQ.Text {
					objectName: "buttonText"
					anchors.verticalCenter: parent.verticalCenter
					width: mainItem.boldLabelWidth()
					text: mainItem.text
					textFormat: mainItem.textFormat
					horizontalAlignment: mainItem.textHAlignment
					verticalAlignment: Text.AlignVCenter
					wrapMode: Text.WrapAnywhere
					maximumLineCount: 1
					elide: Text.ElideRight
					color: mainItem.labelColor
					font: mainItem.labelFont(mainItem.boldLabel ? mainItem.boldWeight : mainItem.textWeight)
				}
			}
		}
	}
	Component {
		id: textComponent
		// The label fills the content area and is cut there; the room it asks for is that of its bold text, so
		// that turning bold under the pointer does not resize the button.
		Item {
			implicitWidth: Math.ceil(mainItem.boldLabelWidth())
			implicitHeight: label.implicitHeight
			// The content area's size from the start, not through the holder, which is sized only once made: the
			// label is laid out once, not once at no width and again.
			QQ.Text {
				id: label
				objectName: "buttonText"
				width: mainItem.availableWidth
				height: mainItem.availableHeight
				text: mainItem.text
				textFormat: mainItem.textFormat
				horizontalAlignment: mainItem.textHAlignment
				verticalAlignment: Text.AlignVCenter
				wrapMode: Text.WrapAnywhere
				maximumLineCount: 1
				elide: Text.ElideRight
				color: mainItem.labelColor
				font: mainItem.labelFont(mainItem.boldLabel ? mainItem.boldWeight : mainItem.textWeight)
			}
		}
	}
	Component {
		id: imageComponent
		Item {
			implicitWidth: mainItem.icon.width
			implicitHeight: mainItem.icon.height
			ButtonIcon {
				objectName: "buttonIcon"
				anchors.centerIn: parent
				width: mainItem.icon.width
				height: mainItem.icon.height
				imageSource: mainItem.icon.source
				colorizationColor: mainItem.colorizationColor
			}
			// A disabled icon is veiled too; made only while disabled.
			Loader {
				anchors.centerIn: parent
				width: mainItem.icon.width
				height: mainItem.icon.height
				active: !mainItem.enabled
				sourceComponent: ButtonIcon {
					objectName: "disabledIconVeil"
					imageSource: mainItem.icon.source
					colorizationColor: DefaultStyle.grey_0
					opacity: 0.5
				}
			}
		}
	}
	// The icon of the layouts, at the size its holder gives it: a silhouette in exactly `colorizationColor` whose alpha
	// is the opacity ("transparent" draws nothing), made directly. An EffectImage, which makes its effect's stage at
	// run time, costs a good share of the button for effects a button never asks of its icon. The program's own
	// icons come coloured from their provider (a plain texture: no shader compiled before a window's first frame);
	// another picture is coloured by the shader, which the software scene graph does not draw: there it shows in its
	// own colours.
	component ButtonIcon: Item {
		id: buttonIcon
		property url imageSource
		property color colorizationColor
		// Of the window that draws the icon: a window may fall back on the software scene graph.
		readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
		readonly property bool tinted: image.tintedByProvider

		TintedIcon {
			id: image
			objectName: "buttonIconImage"
			anchors.fill: parent
			imageSource: buttonIcon.imageSource
			colorizationColor: buttonIcon.colorizationColor
			visible: buttonIcon.tinted || buttonIcon.software
		}
		// Full brightness whitens every pixel, full colorization then paints it.
		// Drawn once the picture has come: before, it would sample a blank stand-in texture (see EffectImage).
		Loader {
			anchors.fill: image
			active: !buttonIcon.tinted && !buttonIcon.software
			sourceComponent: ShaderEffect {
				objectName: "buttonIconColour"
				visible: image.status === Image.Ready
				opacity: buttonIcon.colorizationColor.a
				property Item source: image
				property vector4d colorizationColor: Qt.vector4d(buttonIcon.colorizationColor.r,
				                                                 buttonIcon.colorizationColor.g,
				                                                 buttonIcon.colorizationColor.b, 1)
				property real colorization: 1
				property real brightness: 1
				fragmentShader: "qrc:/data/shaders/colorize.frag.qsb"
			}
		}
	}
	Component {
		id: emptyComponent
		Item {
		}
	}
}
