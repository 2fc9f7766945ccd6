import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The meeting form's time-zone box: shows the meeting's zone (or the row the list gives in its place) once the
// zones are listed, and writes the chosen one into the meeting's core.
ComboBox {
	id: timeZoneCbox
	objectName: "timeZoneCbox"

	property var core: null

	visible: timeZones.count > 0
	oneLine: true
	hoverEnabled: true
	listView.implicitHeight: Utils.getSizeWithScreenRatio(250)
	constantImageSource: AppIcons.globe
	weight: Typography.p2l.weight
	leftMargin: 0
	model: TimeZoneProxy {
		id: timeZones
		// Each zone's offset on the meeting's day, its summer time included.
		referenceDate: timeZoneCbox.core ? timeZoneCbox.core.dateTime : new Date(NaN)
	}
	// Read again when the rows move (a new day sorts them by other offsets): defaultIndex announces it.
	currentIndex: timeZoneCbox.core && timeZones.count > 0 && timeZones.defaultIndex >= -1
	              ? timeZones.getIndex(timeZoneCbox.core.timeZoneModel) : -1
	background: Rectangle {
		anchors.fill: parent
		visible: timeZoneCbox.hovered || timeZoneCbox.down
		color: DefaultStyle.grey_100
	}
	function _sameZone(a, b) {
		return !!a && !!b && a.displayName === b.displayName && a.countryName === b.countryName
		       && a.offsetFromUtc === b.offsetFromUtc
	}
	function _write(zone) {
		if (timeZoneCbox.core && !timeZoneCbox._sameZone(zone, timeZoneCbox.core.timeZoneModel))
			timeZoneCbox.core.timeZoneModel = zone
	}
	onCurrentIndexChanged: {
		if (timeZoneCbox.currentIndex < 0 || !timeZoneCbox.core)
			return
		const zone = timeZones.data(timeZones.index(timeZoneCbox.currentIndex, 0), Qt.DisplayRole + 1)
		if (!zone || timeZoneCbox._sameZone(zone, timeZoneCbox.core.timeZoneModel))
			return
		// The row the list gives in place of a zone it lacks: written once the binding has settled.
		if (timeZoneCbox.currentIndex === timeZones.getIndex(timeZoneCbox.core.timeZoneModel))
			Qt.callLater(timeZoneCbox._write, zone)
		else
			timeZoneCbox.core.timeZoneModel = zone
	}
}
