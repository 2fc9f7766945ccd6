import QtQuick

// MultiEffect with nothing on and its source hidden: the source as it is.
ShaderEffectSource {
	property MultiEffect effect: parent as MultiEffect
	anchors.fill: parent
	sourceItem: effect.source
}
