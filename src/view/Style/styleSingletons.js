.pragma library
.import Kestrova 1.0 as Kestrova

// The style singletons, for the other style singletons. A singleton file that imports its own module depends on
// every singleton of it, itself included through the others, and Qt 6.4 warns of each such cycle as the engine
// loads them; only DefaultStyle imports the module, the others reach it here.

function defaultStyle() {
	return Kestrova.DefaultStyle
}

function appIcons() {
	return Kestrova.AppIcons
}
