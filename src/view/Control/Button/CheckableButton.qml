import QtQuick
import QtQml
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A toggle on a dark round background (call controls): one icon unchecked, optionally another checked. With a
// checked icon the icon alone tells the state, and the background stays at rest.
Button {
	id: mainItem

	property string iconUrl
	property string checkedIconUrl

	style: ButtonStyle.checkable
	checkable: true
	color: style?.color?.normal ?? DefaultStyle.grey_500
	pressedColor: checkedIconUrl.length > 0 ? color : style?.color?.pressed ?? DefaultStyle.grey_500
	hoveredColor: checked ? Qt.darker(pressedColor, 1.05) : style?.color?.hovered ?? DefaultStyle.grey_500
	// A press alone changes nothing: the release toggles.
	backgroundColor: hovered ? hoveredColor : checked ? pressedColor : color
	contentImageColor: style?.image?.normal ?? DefaultStyle.grey_0
	icon.source: checkedIconUrl.length > 0 && checked ? checkedIconUrl : iconUrl
	// Both sides follow the width.
	icon.width: Math.round(width * 0.58)
	icon.height: Math.round(width * 0.58)
	Accessible.role: Accessible.Button
}
