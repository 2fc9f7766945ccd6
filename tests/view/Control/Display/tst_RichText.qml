import QtQuick
import QtTest
import ViewTest
import UtilsCpp 1.0

// Markup that a peer writes is shown as the text it is: no image loads, no link of theirs is made.
ViewTestCase {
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

	// Every anchor of the rendered text: linkAt walked over the whole area the text covers.
	function anchorsOf(item) {
		var found = {}
		for (var y = 0; y < item.height; y += 2)
			for (var x = 0; x < item.width; x += 2) {
				var link = item.linkAt(x, y)
				if (link !== "") found[link] = true
			}
		return Object.keys(found).sort()
	}

	Text {
		id: line
		width: 4000
		wrapMode: Text.Wrap
		textFormat: Text.RichText
	}

	function test_onlyAllowedSchemesAreLinks_data() {
		return [
			{tag: "script", text: "javascript:alert(document.cookie)", links: []},
			{tag: "script, mixed case", text: "JaVaScRiPt:alert(1)//http", links: []},
			{tag: "file", text: "file:///etc/passwd", links: []},
			{tag: "data", text: "data:text/html;base64,PHNjcmlwdD4=", links: []},
			{tag: "smb", text: "smb://attacker/share", links: []},
			{tag: "web, mixed case", text: "HtTpS://Example.org/a?b=1&c=2", links: ["HtTpS://Example.org/a?b=1&c=2"]},
			{tag: "www, upper case", text: "WWW.Example.org", links: ["http://WWW.Example.org"]},
			{tag: "all together",
			 text: "a javascript:x b JaVaScRiPt:y c file:///z d data:,w e smb://h/s f HTTP://ok.example/p, " +
			       "g (www.fine.example). mailto:a@b.c sip:ann@sip.example tel:+3312",
			 links: ["HTTP://ok.example/p", "http://www.fine.example", "mailto:a@b.c", "sip:ann@sip.example",
			         "tel:+3312"]}
		]
	}
	function test_onlyAllowedSchemesAreLinks(data) {
		line.text = encoded(data.text)
		verify(line.height > 0)
		compare(anchorsOf(line), data.links.slice().sort())
		// What is no link is still shown, as written.
		document.text = line.text
		compare(document.getText(0, document.length).replace(/\u2063/g, "").replace(/ /g, ""), data.text.replace(/ /g, ""))
	}

	function test_linksStillWork() {
		shown.text = encoded("www.example.org")
		compare(shown.linkAt(5, shown.implicitHeight / 2), "http://www.example.org")
	}
}
