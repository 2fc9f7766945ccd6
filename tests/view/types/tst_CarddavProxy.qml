import QtQuick
import QtTest
import ViewTest
import Kestrova

// The address-book types as the contacts settings declare them: a list of books, and the blank book behind the
// add button, which holds a core as soon as it exists.
ViewTestCase {
	name: "CarddavProxy"

	CarddavProxy {
		id: books
	}

	Component {
		id: blankBook
		CarddavGui {}
	}

	function test_blankBook() {
		var book = createTemporaryObject(blankBook, this)
		verify(book)
		verify(book.core)
		compare(book.core.displayName, "")
		compare(book.core.uri, "")
		compare(book.core.storeNewFriendsInIt, false)
		verify(!book.core.isValid())
		book.core.displayName = "Work"
		book.core.uri = "dav.example/books/work/"
		verify(book.core.isValid())
	}

	function test_listedWithoutBooks() {
		books.updateView()
		tryCompare(books, "count", 0)
		books.removeAllEntries()
		books.removeEntriesWithFilter()
		compare(books.count, 0)
	}
}
