import QtQuick
import QtTest
import UtilsCpp 1.0

// Markup that a peer writes is shown as the text it is: no image loads, no link of theirs is made.
TestCase {
	name: "RichText"

	Text {
		id: shown
		width: 600
		textFormat: Text.RichText
	}
	TextEdit {
		id: document
		width: 600
		readOnly: true
		textFormat: TextEdit.RichText
	}

	function encoded(text) {
		var request = UtilsCpp.encodeTextToQmlRichFormat(text)
		verify(request !== null)
		tryVerify(function () { return request.value !== undefined }, 5000)
		return request.value
	}

	function test_peerMarkupIsLiteral_data() {
		return [
			{tag: "image", text: '<img src="image://internal/logo.svg" width="300" height="300">'},
			{tag: "script link", text: '<a href=javascript:alert(1)>click</a>'},
			{tag: "quoted script link", text: '<a href="javascript:alert(1)">click</a> <b>bold</b>'}
		]
	}
	function test_peerMarkupIsLiteral(data) {
		var rich = encoded(data.text)
		document.text = rich
		var plain = document.getText(0, document.length).replace(/\u2063/g, "")
		// Blanks aside: the encoder sets one after a link that has none.
		compare(plain.replace(/ /g, ""), data.text.replace(/ /g, ""))
		shown.text = rich
		// A picture would make the text as tall as itself; one line of text is far lower.
		verify(shown.implicitHeight < 100, "height " + shown.implicitHeight)
		// Where "<" is shown, nothing opens.
		compare(shown.linkAt(1, shown.implicitHeight / 2), "")
	}

	function test_linksStillWork() {
		shown.text = encoded("www.example.org")
		compare(shown.linkAt(5, shown.implicitHeight / 2), "http://www.example.org")
	}
}
