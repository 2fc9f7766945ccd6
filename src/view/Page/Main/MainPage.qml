import QtQuick
import Kestrova

// The page the window settles on once an account is set up: the main layout with its tabs.
MainLayout {
	objectName: "mainPage"
}
