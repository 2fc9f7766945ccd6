import QtQuick
import Kestrova

// The page the window settles on once an account is set up: the main layout with its tabs.
MainLayout {
	id: mainPage
	objectName: "mainPage"

	// Another account: the window's sign-in choices, back here once it is signed in.
	onAddAccountRequested: {
		const window = mainPage.Window.window
		if (window && typeof window.goToLogin === "function")
			window.goToLogin()
	}
}
