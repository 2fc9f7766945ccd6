import QtQuick
import QtQuick.Layouts
import Kestrova

// The module's basic controls side by side with sample values, for a developer to look at them together.
// Nothing in the application opens it.
Window {
	id: mainItem

	width: 960
	height: 600
	visible: true
	title: "Test"

	// A field with its label as a text above it: the field itself has no label of its own.
	component LabelledField: ColumnLayout {
		property alias label: caption.text
		property alias placeholderText: input.placeholderText
		property alias hidden: input.hidden
		property alias validator: input.validator
		Text {
			id: caption
		}
		TextField {
			id: input
		}
	}

	ColumnLayout {
		anchors.fill: parent

		RowLayout {
			ColumnLayout {
				Text {
					text: "Combobox with image"
				}
				ComboBox {
					objectName: "imageComboBox"
					model: [{text: "item 1", img: AppIcons.info}, {text: "item 2", img: AppIcons.info},
						{text: "item 3", img: AppIcons.info}]
				}
			}
			ColumnLayout {
				Text {
					text: "Combobox without image"
				}
				ComboBox {
					model: [{text: "item 1"}, {text: "item 2"}, {text: "item 3"}]
				}
			}
		}
		RowLayout {
			Button {
				text: "button"
			}
			Button {
				text: "capital button"
				capitalization: Font.AllUppercase
			}
			Button {
				id: tooltipButton
				objectName: "tooltipButton"
				text: "button with long tooltip"
				hoverEnabled: true
				ToolTip {
					objectName: "longToolTip"
					visible: tooltipButton.hovered
					delay: 1000
					text: "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua Ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur Excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit anim id est laborum Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua Ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur Excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit anim id est laborum Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua Ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur Excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit anim id est laborum Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore magna aliqua Ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore deserunt."
				}
			}
		}
		Carousel {
			objectName: "carousel"
			itemsCount: 4
			itemsList: [
				ColumnLayout {
					Text {
						text: "item 1"
					}
					Text {
						text: "item 1"
					}
				},
				RowLayout {
					Text {
						text: "item 2"
					}
					Text {
						text: "item 2"
					}
				},
				Text {
					text: "item 3"
				},
				Text {
					text: "item 4"
				}
			]
		}
		Text {
			text: "default text"
		}
		Text {
			text: "scaled text"
			scaleLettersFactor: 2
		}
		RowLayout {
			LabelledField {
				label: "mandatory text input"
				placeholderText: "default text"
			}
			LabelledField {
				label: "password text input"
				placeholderText: "default text"
				hidden: true
			}
			LabelledField {
				label: "text input with long long looooooooooooooooooooooooooooooooooooooooooooooooooooooooong label"
				placeholderText: "long long long default text"
			}
			LabelledField {
				label: "number text input"
				validator: IntValidator {}
			}
		}
		ColumnLayout {
			Text {
				text: "4 digit inputs"
			}
			RowLayout {
				Repeater {
					model: 4
					DigitInput {}
				}
			}
		}
		TabBar {
			objectName: "tabBar"
			spacing: 10
			contentWidth: 400
			model: ["A", "Lot", "Of", "Tab", "Buttons (which one has a very long label)", "For", "The", "Tab", "Bar",
				"To", "Not", "Have", "Enough", "Space", "To", "Display", "Them", "All"]
		}
	}
}
