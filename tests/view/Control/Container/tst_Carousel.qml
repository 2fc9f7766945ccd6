import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The welcome page's carousel: slides brought in by a fade and a slide-in, dots under them.
ViewTestCase {
	id: testCase
	name: "Carousel"
	when: windowShown
	visible: true
	width: 400
	height: 400

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	// As the welcome page gives it: a Repeater over its slides.
	Component {
		id: carouselComponent
		Carousel {
			id: carousel
			width: 300
			itemsCount: slides.count
			itemsList: Repeater {
				id: slides
				model: 3
				Rectangle {
					required property int index
					objectName: "slide" + index
					implicitWidth: 300
					implicitHeight: 100
					color: ["red", "green", "blue"][index]
				}
			}
		}
	}
	function makeCarousel() {
		const carousel = createTemporaryObject(carouselComponent, testCase)
		verify(carousel)
		screenHelper.waitForFrame(carousel)
		return carousel
	}
	function slide(carousel, i) {
		return findChild(carousel, "slide" + i)
	}
	function dot(carousel, i) {
		return findChild(carousel, "carouselButtonsLayout").children[i]
	}
	function fader(carousel) {
		const stack = carousel.children[0]
		for (let i = 0; i < stack.data.length; ++i)
			if (stack.data[i].objectName === "crossFader")
				return stack.data[i]
		return null
	}
	// Every object under the item, items or not.
	function objectCount(item) {
		let count = item.data.length
		for (let i = 0; i < item.children.length; ++i)
			count += objectCount(item.children[i])
		return count
	}

	function test_startsOnTheFirstSlide() {
		const carousel = makeCarousel()
		compare(carousel.currentIndex, 0)
		compare(slide(carousel, 0).visible, true)
		compare(slide(carousel, 1).visible, false)
		compare(slide(carousel, 0).opacity, 1)
		compare(fader(carousel).running, false)
		// The dots hang below: the height is the slides' plus the spacing.
		compare(carousel.spacing, s(61))
		compare(carousel.implicitHeight, 100 + s(61))
		compare(dot(carousel, 0).width, s(8))
		compare(dot(carousel, 0).height, s(8))
	}

	function test_slideDirection_data() {
		return [
			{tag: "forward", from: 0, to: 2, sign: 1},
			{tag: "back", from: 2, to: 0, sign: -1},
			{tag: "one back", from: 2, to: 1, sign: -1}
		]
	}
	function test_slideDirection(data) {
		const carousel = makeCarousel()
		const animation = fader(carousel)
		if (data.from !== 0) {
			carousel.goToSlide(data.from)
			tryCompare(animation, "running", false, 2000)
		}
		const incoming = slide(carousel, data.to)
		carousel.goToSlide(data.to)
		compare(carousel.currentIndex, data.to)
		compare(incoming.visible, true)
		compare(animation.running, true)
		compare(animation.fadeInTarget, incoming)
		compare(animation.mirrored, data.sign < 0)
		// Fading in from transparent, sliding in from a third of its width on that side.
		verify(incoming.opacity < 0.5, String(incoming.opacity))
		const slideIn = animation.animations[1]
		compare(slideIn.from, data.sign * incoming.width / 3)
		compare(slideIn.to, 0)
		compare(slideIn.duration, 300)
		compare(slideIn.easing.type, Easing.OutCubic)
		compare(animation.animations[0].duration, 300)
		const started = Date.now()
		tryCompare(animation, "running", false, 2000)
		verify(Date.now() - started >= 250, "ran " + (Date.now() - started) + " ms")
		compare(incoming.opacity, 1)
		compare(incoming.x, 0)
	}

	function test_sameSlideStartsNothing() {
		const carousel = makeCarousel()
		const animation = fader(carousel)
		carousel.goToSlide(0)
		compare(animation.running, false)
		mouseClick(dot(carousel, 0))
		compare(animation.running, false)
		compare(carousel.currentIndex, 0)
	}

	function test_dotsAndPill() {
		const carousel = makeCarousel()
		const pill = findChild(carousel, "currentIndicator")
		compare(pill.width, s(13))
		compare(pill.height, s(8))
		verify(Qt.colorEqual(pill.color, DefaultStyle.main1_500_main))
		mouseClick(dot(carousel, 2))
		compare(carousel.currentIndex, 2)
		compare(carousel.currentItem, dot(carousel, 2))
		const centre = dot(carousel, 2).x + dot(carousel, 2).width / 2
		tryCompare(pill, "x", centre - pill.width / 2, 1000)
		mouseClick(dot(carousel, 1))
		compare(carousel.currentIndex, 1)
		tryCompare(pill, "x", dot(carousel, 1).x + dot(carousel, 1).width / 2 - pill.width / 2, 1000)
		compare(slide(carousel, 1).visible, true)

		// Writing currentIndex moves only the pill; the next change of slide sets it back.
		carousel.currentIndex = 0
		tryCompare(pill, "x", dot(carousel, 0).x + dot(carousel, 0).width / 2 - pill.width / 2, 1000)
		compare(slide(carousel, 1).visible, true)
		carousel.goToSlide(2)
		compare(carousel.currentIndex, 2)
	}

	function test_interruptedChange() {
		const carousel = makeCarousel()
		const animation = fader(carousel)
		carousel.goToSlide(1)
		wait(50)
		carousel.goToSlide(2)
		// The slide left mid-way is at its place, ready for its next entry.
		compare(slide(carousel, 1).opacity, 1)
		compare(slide(carousel, 1).visible, false)
		compare(animation.fadeInTarget, slide(carousel, 2))
		tryCompare(animation, "running", false, 2000)
		compare(slide(carousel, 2).opacity, 1)
		compare(slide(carousel, 2).x, 0)
	}

	// A thousand changes leave no objects behind.
	function test_noAnimationsPileUp() {
		const carousel = makeCarousel()
		carousel.goToSlide(1)
		const afterOne = objectCount(carousel)
		for (let i = 0; i < 1000; ++i)
			carousel.goToSlide(i % 3)
		compare(objectCount(carousel), afterOne)
		tryCompare(fader(carousel), "running", false, 2000)
	}
}
